#include "game/driver/WidgetPath.h"

#include <charconv>
#include <fmt/format.h>

namespace rm::driver {

namespace {

bool allDigits(std::string_view s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

WidgetPath WidgetPath::parse(std::string_view text, std::string& why) {
    why.clear();
    WidgetPath path;
    size_t i = 0;
    while (true) {
        Step step;
        if (i < text.size() && text[i] == '[') {
            const size_t close = text.find(']', i + 1);
            if (close == std::string_view::npos) {
                why = "a '[' without its ']'";
                return {};
            }
            step.kind = Step::Kind::Label;
            step.text = std::string(text.substr(i + 1, close - i - 1));
            if (step.text.empty()) {
                why = "an empty [] names no row";
                return {};
            }
            i = close + 1;
            if (i < text.size() && text[i] != '/') {
                why = fmt::format("'{}' after a ']'", text.substr(i, text.find('/', i) - i));
                return {};
            }
        } else {
            const size_t slash = text.find('/', i);
            const std::string_view word = text.substr(i, slash == std::string_view::npos ? slash : slash - i);
            if (word.empty()) {
                why = "an empty step";
                return {};
            }
            step.text = std::string(word);
            // The first step is always a name, so a plain name of digits keeps working.
            if (!path.steps.empty() && allDigits(word)) {
                step.kind = Step::Kind::Place;
                auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), step.place);
                if (ec != std::errc()) {
                    why = fmt::format("row '{}' is out of range", word);
                    return {};
                }
                if (step.place < 1) {
                    why = fmt::format("row '{}': rows are counted from 1", word);
                    return {};
                }
            }
            i += word.size();
        }
        if (path.steps.empty() && step.kind != Step::Kind::Name) {
            why = "a path starts with an object's name";
            return {};
        }
        path.steps.push_back(std::move(step));
        if (i >= text.size())
            return path;
        ++i; // the '/'
        if (i >= text.size()) {
            why = "an empty step";
            return {};
        }
    }
}

} // namespace rm::driver

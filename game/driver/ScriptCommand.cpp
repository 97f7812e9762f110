#include "game/driver/ScriptCommand.h"

#include "engine/core/Excerpt.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <vector>

namespace rm::driver {

namespace {

// Longest single wait: a month of game time. Anything longer is a typing mistake, and the frame
// count must stay well inside an int64 at any frame rate we allow.
constexpr double kMaxWaitSeconds = 31.0 * 24 * 3600;
// Longest press and hold: no finger stays down for an hour.
constexpr double kMaxHoldSeconds = 3600;

struct Grammar {
    CommandKind kind;
    const char* name;
    const char* usage;
};

constexpr Grammar kGrammar[] = {
    {CommandKind::Wait, "wait", "wait SECONDS"},
    {CommandKind::Tap, "tap", "tap OBJECT"},
    {CommandKind::Hover, "hover", "hover OBJECT"},
    {CommandKind::Click, "click", "click POPUP OBJECT"},
    {CommandKind::Toggle, "toggle", "toggle POPUP OBJECT on|off"},
    {CommandKind::Slide, "slide", "slide POPUP OBJECT VALUE"},
    {CommandKind::Select, "select", "select POPUP OBJECT INDEX"},
    {CommandKind::Hold, "hold", "hold POPUP OBJECT SECONDS"},
    {CommandKind::State, "state", "state"},
    {CommandKind::Screenshot, "screenshot", "screenshot PATH [WIDTH HEIGHT]"},
    {CommandKind::Drag, "drag", "drag X1 Y1 X2 Y2"},
    {CommandKind::Scroll, "scroll", "scroll NOTCHES"},
    {CommandKind::Focus, "focus", "focus on|off"},
    {CommandKind::Quit, "quit", "quit"},
};

// Splits on blanks; "double quotes" keep blanks in a word and \" or \\ inside them stand for the
// character; '#' outside quotes ends the line. In a word, [brackets] keep everything up to
// their ']' (a row's text in a path: List/[Scanner 2]/LearnButton).
std::vector<std::string> tokenize(std::string_view text, int line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c == '#')
            break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char d = text[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\'))
                    d = text[i++];
                word += d;
            }
            if (!closed)
                throw ScriptError(line, "unterminated quote");
            if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '#')
                throw ScriptError(line, "a quoted name must be followed by a blank");
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
                   text[i] != '\n' && text[i] != '#') {
                if (text[i] == '"')
                    throw ScriptError(line, "a quote inside a word");
                if (text[i] == '[') {
                    const size_t close = text.find(']', i);
                    if (close == std::string_view::npos)
                        throw ScriptError(line, "a '[' without its ']'");
                    word += text.substr(i, close + 1 - i);
                    i = close + 1;
                    continue;
                }
                word += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return words;
}

double parseNumber(const std::string& word, int line, const char* what) {
    double v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec == std::errc::result_out_of_range)
        throw ScriptError(line, fmt::format("{} '{}' is out of range", what, word));
    if (ec != std::errc() || ptr != end || !std::isfinite(v))
        throw ScriptError(line, fmt::format("{} '{}' is not a number", what, word));
    return v;
}

int parseCount(const std::string& word, int line, const char* what) {
    int v = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, v);
    if (ec == std::errc::result_out_of_range)
        throw ScriptError(line, fmt::format("{} '{}' is out of range", what, word));
    if (ec != std::errc() || ptr != end || v < 0)
        throw ScriptError(line, fmt::format("{} '{}' is not a whole number of 0 or more", what, word));
    return v;
}

int parseSize(const std::string& word, int line, const char* what) {
    const int v = parseCount(word, line, what);
    // Past 8K the software renderer's surface gets silly; nobody means it.
    if (v < 1 || v > 8192)
        throw ScriptError(line, fmt::format("{} '{}' must be from 1 to 8192", what, word));
    return v;
}

} // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error(fmt::format("script:{}: {}", line, message)), line_(line), message_(message) {}

const char* commandName(CommandKind kind) {
    for (const auto& g : kGrammar)
        if (g.kind == kind)
            return g.name;
    return "?";
}

std::optional<ScriptCommand> parseScriptLine(std::string_view text, int line) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark; it is not a command.
    if (line == 1 && text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // Said here: a NUL would otherwise end the printed message wherever it falls.
    if (const size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw ScriptError(line, fmt::format("a NUL byte at column {}", nul + 1));
    std::vector<std::string> w = tokenize(text, line);
    if (w.empty())
        return std::nullopt;

    const Grammar* g = nullptr;
    for (const auto& candidate : kGrammar)
        if (w[0] == candidate.name)
            g = &candidate;
    if (!g)
        throw ScriptError(line, fmt::format("unknown command '{}'", excerpt(w[0])));

    ScriptCommand c;
    c.kind = g->kind;
    c.line = line;
    auto arity = [&](size_t n) {
        if (w.size() != n + 1)
            throw ScriptError(line, fmt::format("usage: {}", g->usage));
    };
    auto popupAndObject = [&] {
        c.popup = w[1];
        c.object = w[2];
        if (c.popup.empty() || c.object.empty())
            throw ScriptError(line, "empty name");
        std::string why;
        c.target = WidgetPath::parse(c.object, why);
        if (!why.empty())
            throw ScriptError(line, fmt::format("path '{}': {}", c.object, why));
    };

    switch (c.kind) {
    case CommandKind::Wait:
        arity(1);
        c.number = parseNumber(w[1], line, "seconds");
        if (c.number < 0)
            throw ScriptError(line, fmt::format("cannot wait a negative time '{}'", w[1]));
        if (c.number > kMaxWaitSeconds)
            throw ScriptError(line, fmt::format("wait of {} seconds is longer than a month", w[1]));
        break;
    case CommandKind::Tap:
    case CommandKind::Hover:
        arity(1);
        c.object = w[1];
        if (c.object.empty())
            throw ScriptError(line, "empty name");
        break;
    case CommandKind::Click:
        arity(2);
        popupAndObject();
        break;
    case CommandKind::Toggle:
        arity(3);
        popupAndObject();
        if (w[3] == "on")
            c.on = true;
        else if (w[3] == "off")
            c.on = false;
        else
            throw ScriptError(line, fmt::format("toggle wants on or off, not '{}'", w[3]));
        break;
    case CommandKind::Slide:
        arity(3);
        popupAndObject();
        c.number = parseNumber(w[3], line, "value");
        break;
    case CommandKind::Select:
        arity(3);
        popupAndObject();
        c.index = parseCount(w[3], line, "index");
        break;
    case CommandKind::Hold:
        arity(3);
        popupAndObject();
        c.number = parseNumber(w[3], line, "seconds");
        if (c.number <= 0)
            throw ScriptError(line, fmt::format("a hold lasts more than 0 seconds, not '{}'", w[3]));
        if (c.number > kMaxHoldSeconds)
            throw ScriptError(line, fmt::format("hold of {} seconds is longer than an hour", w[3]));
        break;
    case CommandKind::Screenshot:
        if (w.size() != 2 && w.size() != 4)
            throw ScriptError(line, fmt::format("usage: {}", g->usage));
        c.path = w[1];
        if (c.path.empty())
            throw ScriptError(line, "empty path");
        if (w.size() == 4) {
            c.width = parseSize(w[2], line, "width");
            c.height = parseSize(w[3], line, "height");
        }
        break;
    case CommandKind::Drag:
        arity(4);
        c.x = parseNumber(w[1], line, "x");
        c.y = parseNumber(w[2], line, "y");
        c.toX = parseNumber(w[3], line, "x");
        c.toY = parseNumber(w[4], line, "y");
        break;
    case CommandKind::Scroll:
        arity(1);
        c.number = parseNumber(w[1], line, "notches");
        // A wheel gives a few notches a frame; hundreds are a typing mistake.
        if (std::abs(c.number) > 100)
            throw ScriptError(line, fmt::format("scroll of {} notches is more than 100", w[1]));
        break;
    case CommandKind::Focus:
        arity(1);
        if (w[1] == "on")
            c.on = true;
        else if (w[1] == "off")
            c.on = false;
        else
            throw ScriptError(line, fmt::format("focus wants on or off, not '{}'", w[1]));
        break;
    case CommandKind::State:
        // "state with Truck Tutorial/Panel": the line also gives where those are on screen.
        if (w.size() != 1 && w[1] != "with")
            throw ScriptError(line, fmt::format("usage: {}", g->usage));
        if (w.size() == 2)
            throw ScriptError(line, "usage: state with OBJECT|POPUP/PATH|screen...");
        for (size_t i = 2; i < w.size(); ++i) {
            if (w[i].empty())
                throw ScriptError(line, "empty name");
            c.rects.push_back(w[i]);
        }
        break;
    case CommandKind::Quit:
        arity(0);
        break;
    }
    return c;
}

} // namespace rm::driver

#include "KeyScanner.h"

#include "support/TestSupport.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

namespace rm::test {

namespace {

bool IsIdent(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The end of the literal whose opening quote is at `i` (one past its closing quote).
std::size_t SkipQuoted(std::string_view s, std::size_t i, char quote) {
    for (++i; i < s.size(); ++i) {
        if (s[i] == '\\')
            ++i;
        else if (s[i] == quote)
            return i + 1;
        else if (s[i] == '\n')
            return i; // an unterminated literal ends with its line
    }
    return s.size();
}

// R"delim( ... )delim" starting at the quote `i`.
std::size_t SkipRaw(std::string_view s, std::size_t i) {
    const std::size_t open = s.find('(', i);
    if (open == std::string_view::npos)
        return s.size();
    const std::string close = ")" + std::string(s.substr(i + 1, open - i - 1)) + "\"";
    const std::size_t end = s.find(close, open);
    return end == std::string_view::npos ? s.size() : end + close.size();
}

bool RawAt(std::string_view s, std::size_t quote) {
    return quote > 0 && s[quote - 1] == 'R' &&
           (quote < 2 || !IsIdent(s[quote - 2]) || s[quote - 2] == '8' || s[quote - 2] == 'u' ||
            s[quote - 2] == 'U' || s[quote - 2] == 'L');
}

// The text with comments blanked (newlines kept, so line numbers still match).
std::string WithoutComments(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"') {
            i = RawAt(s, i) ? SkipRaw(s, i) : SkipQuoted(s, i, '"');
        } else if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])))) {
            i = SkipQuoted(s, i, '\''); // not a digit separator (1'000)
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            while (i < s.size() && s[i] != '\n')
                out[i++] = ' ';
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string_view::npos ? s.size() : end + 2;
            for (; i < stop; ++i)
                if (out[i] != '\n')
                    out[i] = ' ';
        } else {
            ++i;
        }
    }
    return out;
}

std::size_t SkipSpace(std::string_view s, std::size_t i) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    return i;
}

// After LocaliseLabel's "(": the position after the first top-level comma, or npos.
std::size_t SecondArgument(std::string_view s, std::size_t i) {
    int depth = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            i = SkipQuoted(s, i, '"') - 1;
            continue;
        }
        if (c == '(' || c == '{' || c == '[')
            ++depth;
        else if (c == ')' || c == '}' || c == ']') {
            if (depth-- == 0)
                return std::string_view::npos;
        } else if (c == ';')
            return std::string_view::npos;
        else if (c == ',' && depth == 0)
            return i + 1;
    }
    return std::string_view::npos;
}

} // namespace

std::vector<KeyUse> FindKeyUses(std::string_view source, const std::string& file) {
    const std::string text = WithoutComments(source);
    const std::string_view s = text;
    std::vector<KeyUse> uses;
    auto lineAt = [&](std::size_t pos) {
        return 1 + static_cast<int>(std::count(s.begin(), s.begin() + pos, '\n'));
    };

    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '"') {
            i = RawAt(s, i) ? SkipRaw(s, i) : SkipQuoted(s, i, '"');
            continue;
        }
        if (c == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(s[i - 1])))) {
            i = SkipQuoted(s, i, '\'');
            continue;
        }
        if (!IsIdent(c) || (i > 0 && IsIdent(s[i - 1]))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < s.size() && IsIdent(s[end]))
            ++end;
        const std::string_view name = s.substr(i, end - i);
        const bool member = i > 0 && s[i - 1] == '.';
        std::size_t at = SkipSpace(s, end);
        i = end;

        const bool call = name == "LocalisedString" || name == "GetLocalisedValue" || name == "Loc" ||
                          name == "Localised" || name == "SetKey" || (name == "localised" && member);
        const bool label = name == "LocaliseLabel";
        if (!(call || label) || at >= s.size())
            continue;
        const bool opens = s[at] == '(' || (name == "LocalisedString" && s[at] == '{');
        if (!opens)
            continue;
        at = label ? SecondArgument(s, at + 1) : at + 1;
        if (at == std::string_view::npos)
            continue;
        at = SkipSpace(s, at);
        if (at >= s.size() || s[at] != '"' || RawAt(s, at))
            continue;
        const std::size_t close = SkipQuoted(s, at, '"');
        KeyUse use;
        use.key = std::string(s.substr(at + 1, close - at - 2));
        use.file = file;
        use.line = lineAt(at);
        const std::size_t after = SkipSpace(s, close);
        use.prefix = after < s.size() && s[after] == '+';
        uses.push_back(std::move(use));
        i = close;
    }
    return uses;
}

std::vector<KeyUse> ScanTree(const std::filesystem::path& root, const std::vector<std::string>& folders) {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : folders) {
        const auto dir = root / folder;
        if (!std::filesystem::is_directory(dir))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp"))
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<KeyUse> uses;
    for (const auto& f : files) {
        const std::string source = test::fileText(f);
        auto found = FindKeyUses(source, std::filesystem::relative(f, root).string());
        uses.insert(uses.end(), found.begin(), found.end());
    }
    return uses;
}

} // namespace rm::test

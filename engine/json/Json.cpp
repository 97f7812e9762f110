#include "engine/json/Json.h"

#include "engine/core/Excerpt.h"

#include <algorithm>

namespace rm::json {
namespace {

// nlohmann reports the byte count read when it failed; turn that into the line and column of
// the character it stopped at, which is what an editor shows.
void lineAndColumn(std::string_view text, std::size_t byte, int& line, int& column) {
    std::size_t at = byte > 0 ? std::min(byte - 1, text.size()) : 0;
    std::string_view before = text.substr(0, at);
    line = 1 + int(std::count(before.begin(), before.end(), '\n'));
    std::size_t lastNewline = before.rfind('\n');
    column = int(lastNewline == std::string_view::npos ? at + 1 : at - lastNewline);
}

// "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." ->
// "syntax error ...": the place is reported separately.
// The text nlohmann read last is quoted in full, which is the whole value for an unclosed 50 MB
// string; only its start is kept.
std::string reasonOf(const nlohmann::json::parse_error& e) {
    std::string what = e.what();
    std::size_t colon = what.find(": ");
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    constexpr std::string_view kLastRead = "; last read: '";
    if (const std::size_t at = reason.find(kLastRead); at != std::string::npos) {
        const std::size_t start = at + kLastRead.size();
        std::string_view token = std::string_view(reason).substr(start);
        if (token.ends_with('\''))
            token.remove_suffix(1);
        reason = reason.substr(0, start) + excerpt(token) + "'";
    }
    return reason;
}

template <class J> J parseAs(std::string_view text, std::string_view source) {
    try {
        return J::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        int line = 0, column = 0;
        lineAndColumn(text, e.byte, line, column);
        throw JsonError(std::string(source), reasonOf(e), line, column);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double ("1e999") is nlohmann's out_of_range, not a
        // parse_error; it is still the file's fault and is named as such.
        std::string what = e.what();
        const std::size_t bracket = what.find("] ");
        if (what.starts_with("[json.exception.") && bracket != std::string::npos)
            what.erase(0, bracket + 2);
        throw JsonError(std::string(source), excerpt(what, 2 * kExcerptBytes));
    }
}

template <class J> std::string dumpAs(const J& value, int indent, std::string_view source) {
    try {
        return value.dump(indent);
    } catch (const nlohmann::json::type_error& e) {
        // Only text that is not valid UTF-8 gets here.
        throw JsonError(std::string(source), e.what());
    }
}

} // namespace

nlohmann::json parse(std::string_view text, std::string_view source) {
    return parseAs<nlohmann::json>(text, source);
}

nlohmann::ordered_json parseOrdered(std::string_view text, std::string_view source) {
    return parseAs<nlohmann::ordered_json>(text, source);
}

std::string dump(const nlohmann::json& value, int indent, std::string_view source) {
    return dumpAs(value, indent, source);
}

std::string dump(const nlohmann::ordered_json& value, int indent, std::string_view source) {
    return dumpAs(value, indent, source);
}

namespace detail {
void throwNotAnObject(const char* type, const char* found) {
    throw JsonError({}, std::string(type) + " must be a JSON object, not " + found);
}
void throwBadMember(const char* type, const char* member, const char* why) {
    throw JsonError({}, std::string(type) + "." + member + ": " + why);
}
} // namespace detail

} // namespace rm::json

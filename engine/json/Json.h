#pragma once
// JSON text in and out with typed errors. This pulls in all of nlohmann/json: include it from
// .cpp files only. Headers that merely mention a json value use <nlohmann/json_fwd.hpp>.
#include "engine/json/JsonError.h"
#include "engine/json/JsonRecord.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace rm::json {

// Parses a whole text. A syntax error throws JsonError with `source`, the 1-based line and
// column of the offending character, and what was expected there.
nlohmann::json parse(std::string_view text, std::string_view source = {});
nlohmann::ordered_json parseOrdered(std::string_view text, std::string_view source = {});

// Compact text (no spaces) with members in their order; JsonError for text that is not UTF-8.
std::string dump(const nlohmann::json& value, int indent = -1, std::string_view source = {});
std::string dump(const nlohmann::ordered_json& value, int indent = -1, std::string_view source = {});

// A record (see JsonRecord.h) as compact text, members in the order they were listed.
template <class T> std::string toText(const T& record) {
    nlohmann::ordered_json j = record;
    return dump(j);
}

// A record from text; JsonError for bad syntax or a member of the wrong kind.
template <class T> T fromText(std::string_view text, std::string_view source = {}) {
    nlohmann::ordered_json j = parseOrdered(text, source);
    try {
        return j.template get<T>();
    } catch (const JsonError& e) {
        throw JsonError(std::string(source), e.message());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(std::string(source), e.what());
    }
}

namespace detail {
[[noreturn]] void throwNotAnObject(const char* type, const char* found);
[[noreturn]] void throwBadMember(const char* type, const char* member, const char* why);
} // namespace detail

} // namespace rm::json

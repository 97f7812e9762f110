/*
 * Parses with exceptions turned off, so text that is no JSON gives a discarded value and ends in
 * the same empty string as a missing member.
 */
#include "services/online/StringMember.h"

#include <nlohmann/json.hpp>

namespace rm::online {

std::string StringMember(std::string_view json, std::string_view name) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object())
        return {};
    const auto it = doc.find(name);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

} // namespace rm::online

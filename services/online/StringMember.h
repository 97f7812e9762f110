#pragma once
// One text member of a backend answer, read leniently: the answers come from a server the game
// does not control, so whatever they hold reads as a value or as nothing, never as an error.
#include <string>
#include <string_view>

namespace rm::online {

// The string member `name` of a JSON object text; "" when the text is not a JSON object, the
// member is missing or it is not a string.
std::string StringMember(std::string_view json, std::string_view name);

} // namespace rm::online

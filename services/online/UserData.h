#pragma once
// The backend's answer to a retrieve: the player's id and their stored text. Members it does
// not know are ignored; a missing one, or an answer that is not JSON, reads as empty.
#include <string>
#include <string_view>

namespace rm {

struct UserData {
    std::string userId;
    std::string data;

    static UserData FromJSON(std::string_view text);
};

} // namespace rm

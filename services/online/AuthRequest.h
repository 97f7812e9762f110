#pragma once
// The sign-in request to the game's backend: its members always in this order, without spaces:
// {"userId":"...","idToken":"...","authType":"google","clientId":""}. The idToken is the game
// service's server-side access code: a secret, so the body is never logged.
#include <string>

namespace rm {

struct AuthRequest {
    std::string userId;
    std::string idToken;
    std::string authType;
    std::string clientId;

    std::string ToJSON() const;
};

} // namespace rm

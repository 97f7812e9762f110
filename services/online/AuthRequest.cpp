#include "services/online/AuthRequest.h"

#include <nlohmann/json.hpp>

namespace rm {

std::string AuthRequest::ToJSON() const {
    // ordered_json keeps the members in the order written; dump() without an indent writes no
    // spaces.
    nlohmann::ordered_json j;
    j["userId"] = userId;
    j["idToken"] = idToken;
    j["authType"] = authType;
    j["clientId"] = clientId;
    return j.dump();
}

} // namespace rm

#include "engine/net/WebResponse.h"

#include <strings.h>

namespace rm {
namespace {
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}
} // namespace

const char* toString(WebResult result) {
    switch (result) {
    case WebResult::InProgress:
        return "InProgress";
    case WebResult::Success:
        return "Success";
    case WebResult::ConnectionError:
        return "ConnectionError";
    case WebResult::ProtocolError:
        return "ProtocolError";
    }
    return "Unknown";
}

std::string WebResponse::header(std::string_view name) const {
    for (auto& [n, v] : headers)
        if (sameName(n, name))
            return v;
    return {};
}

bool WebResponse::hasHeader(std::string_view name) const {
    for (auto& [n, v] : headers)
        if (sameName(n, name))
            return true;
    return false;
}

} // namespace rm

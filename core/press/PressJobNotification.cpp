#include "core/press/PressJobNotification.h"

#include <nlohmann/json.hpp>

namespace rm {

std::string PressJobNotification::Key(int jobId) {
    return "pressjob_" + std::to_string(jobId);
}

std::string PressJobNotification::Title(int jobId) {
    return "Press finished " + nlohmann::json{{"id", Key(jobId)}}.dump();
}

} // namespace rm

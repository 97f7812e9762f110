#include "core/press/PressJobNotification.h"

#include <nlohmann/json.hpp>

namespace rm {

std::string PressJobNotification::Key(int jobId) {
    return "pressjob_" + std::to_string(jobId);
}

std::string PressJobNotification::Data(const std::string& key) {
    return nlohmann::json{{"id", key}}.dump();
}

} // namespace rm

#include "core/press/PressJobNotification.h"

#include <nlohmann/json.hpp>

namespace rm {

std::string PressJobNotification::Key(int jobId) { return "pressjob_" + std::to_string(jobId); }

std::int32_t PressJobNotification::Id(int jobId) {
    std::uint32_t hash = 2166136261u;
    for (const char c : Key(jobId)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

std::string PressJobNotification::Title(int jobId) {
    return "Press finished " + nlohmann::json{{"id", Key(jobId)}}.dump();
}

} // namespace rm

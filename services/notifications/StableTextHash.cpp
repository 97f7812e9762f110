#include "services/notifications/StableTextHash.h"

namespace rm {

std::int32_t StableTextHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (char c : text) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    // The bits as they are: a two's-complement reinterpretation, the same everywhere in C++20.
    return static_cast<std::int32_t>(h);
}

} // namespace rm

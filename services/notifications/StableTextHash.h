#pragma once
// A 32-bit hash of a text that is the same in every run and on every machine (32-bit FNV-1a
// over the UTF-8 bytes). Notification identifiers are made from texts such as "pressjob_12"
// and recomputed after a restart to cancel them, so std::hash, which may change between
// builds, will not do.
#include <cstdint>
#include <string_view>

namespace rm {

std::int32_t StableTextHash(std::string_view text);

} // namespace rm

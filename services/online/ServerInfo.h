#pragma once
// The published version manifest ("rustmere.json" on the maker's web site): one member, `v`, the
// newest version number. Read leniently: members it does not know are ignored, and an answer
// that is not a JSON object, or whose `v` is missing, not a whole number or outside 32 bits,
// reads as version 0 (which never asks for an update).
#include <cstdint>
#include <string>
#include <string_view>

namespace rm {

struct ServerInfo {
    std::int32_t v = 0;
    // Why `v` reads as 0 when the text did not give one ("not JSON", "no v"...); empty when it did.
    std::string problem;

    static ServerInfo CreateFromJSON(std::string_view text);
};

} // namespace rm

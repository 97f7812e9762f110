/*
 * Builds the quoted copy in two steps: it first settles where to cut the text, then copies up to
 * there byte by byte, escaping control bytes on the way.
 */
#include "engine/core/Excerpt.h"

#include <fmt/format.h>

namespace rm {

std::string excerpt(std::string_view text, std::size_t most) {
    std::size_t cut = text.size();
    if (cut > most) {
        // With most = 60 and a three-byte character at bytes 59 to 61, byte 60 is a continuation
        // byte, so cut drops to 59.
        cut = most;
        // Back to the start of a UTF-8 character: never half of one.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string out;
    out.reserve(cut + 24);
    for (std::size_t i = 0; i < cut; ++i) {
        // Unsigned, because a signed char would make UTF-8 bytes negative and have them escaped as
        // control bytes.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F)
            out += fmt::format("\\x{:02x}", c);
        else
            out += static_cast<char>(c);
    }
    if (cut < text.size())
        out += fmt::format("... ({} bytes)", text.size());
    return out;
}

} // namespace rm

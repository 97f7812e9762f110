#include "engine/render/DrawList.h"

namespace rm {

float ApproximateTextMetrics::measure(const std::string& text, float fontSize, bool) {
    size_t glyphs = 0;
    for (unsigned char ch : text)
        if ((ch & 0xC0) != 0x80)
            ++glyphs; // count UTF-8 lead bytes only
    return float(glyphs) * fontSize * 0.55f;
}

} // namespace rm

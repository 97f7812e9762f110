#include "platform/sdl/TtfTextMetrics.h"

#include "engine/core/Log.h"
#include "platform/sdl/FontCache.h"

#include <SDL_ttf.h>

namespace rm {
namespace {
constexpr size_t kMaxRememberedWidths = 8192;
}

float TtfTextMetrics::measure(const std::string& text, float fontSize, bool bold) {
    if (text.empty())
        return 0;
    int size = FontCache::pixelSize(fontSize);
    std::string key;
    key.reserve(text.size() + 8);
    key.append(std::to_string(size)).push_back(bold ? 'b' : 'r');
    key.push_back('\x1f');
    key.append(text);
    if (auto it = widths_.find(key); it != widths_.end())
        return it->second;

    int w = 0, h = 0;
    if (TTF_SizeUTF8(fonts_.font(size, bold), text.c_str(), &w, &h) != 0) {
        log::warn("text: cannot measure \"{}\": {}", text, TTF_GetError());
        return 0;
    }
    if (widths_.size() >= kMaxRememberedWidths)
        widths_.clear();
    widths_.emplace(std::move(key), float(w));
    return float(w);
}

float TtfTextMetrics::lineHeight(float fontSize, bool bold) {
    return float(TTF_FontLineSkip(fonts_.font(FontCache::pixelSize(fontSize), bold)));
}

} // namespace rm

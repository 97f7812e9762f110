#include "platform/sdl/TextCache.h"

#include "engine/core/Log.h"
#include "platform/sdl/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>

namespace rm {
namespace {
std::uint8_t channel(float v) {
    return std::uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
std::uint32_t packRgba(Color c, float alpha) {
    return std::uint32_t(channel(c.r)) << 24 | std::uint32_t(channel(c.g)) << 16 |
           std::uint32_t(channel(c.b)) << 8 | channel(alpha);
}
SDL_Color unpack(std::uint32_t rgba) {
    return SDL_Color{std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16), std::uint8_t(rgba >> 8),
                     std::uint8_t(rgba)};
}
} // namespace

size_t TextCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.text);
    auto mix = [&h](std::uint64_t v) {
        h ^= std::hash<std::uint64_t>()(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(std::uint64_t(k.size) << 1 | (k.bold ? 1 : 0));
    mix(std::uint64_t(k.fill) << 32 | k.outlineColor);
    mix(std::uint64_t(k.outline));
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts, size_t budget)
    : renderer_(renderer), fonts_(fonts), texts_(budget) {}

TextCache::~TextCache() = default;

TextCache::Entry TextCache::rasterise(const Key& key) {
    ++rasterisations_;
    Entry e;
    SurfacePtr fill(
        TTF_RenderUTF8_Blended(fonts_.font(key.size, key.bold), key.text.c_str(), unpack(key.fill)));
    if (!fill) {
        log::warn("text: cannot draw \"{}\" at {} px: {}", key.text, key.size, TTF_GetError());
        return e;
    }
    SurfacePtr result;
    if (key.outline > 0) {
        // The outline face draws every glyph grown by the outline width; the fill goes on top,
        // offset by that width so the two line up.
        SurfacePtr outline(TTF_RenderUTF8_Blended(fonts_.font(key.size, key.bold, key.outline),
                                                  key.text.c_str(), unpack(key.outlineColor)));
        if (outline) {
            SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
            SDL_Rect at{key.outline, key.outline, fill->w, fill->h};
            SDL_BlitSurface(fill.get(), nullptr, outline.get(), &at);
            result = std::move(outline);
            e.outline = key.outline;
        } else {
            log::warn("text: cannot outline \"{}\": {}", key.text, TTF_GetError());
        }
    }
    if (!result)
        result = std::move(fill);
    e.width = result->w;
    e.height = result->h;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, result.get()));
    if (!e.texture) {
        log::error("text: cannot make a texture for \"{}\": {}", key.text, SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    return e;
}

TextCache::Text TextCache::get(const std::string& text, int pixelSize, bool bold, Color fill, int outline,
                               Color outlineColor) {
    if (text.empty())
        return {};
    float fillA = std::clamp(fill.a, 0.f, 1.f);
    float outlineA = outline > 0 ? std::clamp(outlineColor.a, 0.f, 1.f) : 0.f;
    float strongest = std::max(fillA, outlineA);
    if (!(strongest > 0))
        return {}; // faded out entirely
    Key key{text,    pixelSize,
            bold,    packRgba(fill, fillA / strongest),
            outline, outline > 0 ? packRgba(outlineColor, outlineA / strongest) : 0};
    Entry* e = texts_.find(key);
    if (!e) {
        Entry fresh = rasterise(key);
        // A run that failed is remembered too, so it is not retried (and logged) every frame.
        size_t cost = std::max<size_t>(1, size_t(fresh.width) * size_t(fresh.height) * 4);
        e = &texts_.insert(key, std::move(fresh), cost);
    }
    return {e->texture.get(), e->width, e->height, e->outline, strongest};
}

} // namespace rm

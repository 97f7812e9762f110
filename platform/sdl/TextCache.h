#pragma once
// Rendered runs of text kept as textures per (text, size, face, colour, outline), so a label
// that does not change costs one rasterisation for its whole life. The texture holds the
// colours at full strength and `alpha` says how strongly to draw it, so a label fading in or
// out (fill and outline together) is not rasterised again every frame.
#include "engine/core/Math.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <string>

struct SDL_Renderer;

namespace rm {

class FontCache;

class TextCache {
  public:
    struct Text {
        SDL_Texture* texture = nullptr; // null when the run cannot be drawn (nothing to see)
        int width = 0, height = 0;      // texture pixels, outline included
        int outline = 0;                // pixels the outline adds on every side
        float alpha = 1;                // to apply when drawing (SDL_SetTextureAlphaMod)
    };

    static constexpr size_t kDefaultBudget = size_t(64) << 20; // bytes of RGBA

    TextCache(SDL_Renderer* renderer, FontCache& fonts, size_t budget = kDefaultBudget);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    Text get(const std::string& text, int pixelSize, bool bold, Color fill, int outline, Color outlineColor);

    std::uint64_t rasterisations() const { return rasterisations_; }
    size_t cachedTexts() const { return texts_.size(); }
    void clear() { texts_.clear(); }

  private:
    struct Key {
        std::string text;
        int size;
        bool bold;
        std::uint32_t fill; // RGBA, alpha relative to the strongest of fill and outline
        int outline;
        std::uint32_t outlineColor; // RGBA, the same
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0, outline = 0;
    };

    Entry rasterise(const Key& key);

    SDL_Renderer* renderer_;
    FontCache& fonts_;
    LruCache<Key, Entry, KeyHash> texts_;
    std::uint64_t rasterisations_ = 0;
};

} // namespace rm

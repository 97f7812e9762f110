#pragma once
// Sprite textures: the SVG under <assets>/sprites/NAME.svg rasterised at the pixel size it is
// drawn at (large ones at the next size of a ladder, see kExactEdge), kept per (name, width,
// height) so nothing is rasterised twice at one size.
// A name "NAME@variant" draws NAME.svg with that variant's groups shown or hidden.
#include "platform/sdl/LruCache.h"
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct SDL_Renderer;

namespace rm {

class SpriteCache {
  public:
    struct Sprite {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0; // texture pixels
        float sourceScale = 1;     // texture pixels per pixel of the drawing (natural size only)
    };

    // Textures above the budget (bytes of RGBA) are dropped, least recently drawn first.
    static constexpr size_t kDefaultBudget = size_t(256) << 20;
    // A zoomed-in camera can ask for a sprite far larger than any screen; beyond this edge it
    // is rasterised smaller and stretched, rather than allocating hundreds of megabytes. The
    // yard's map is such a drawing at the camera's normal zoom: at its full size (over 4000
    // pixels wide) it alone took about half a second to rasterise, which the first frame cannot
    // afford, and a flat drawing stretched by two loses little.
    static constexpr int kMaxEdge = 2048;
    // Up to this long edge a sprite is rasterised at exactly the size it is drawn. A larger one
    // is rasterised at the next rung of a ladder of sizes a quarter octave apart (kExactEdge
    // times 2^(k/4): 304, 362, ... 2048) and drawn squeezed. A zoom changes a big drawing's size
    // every frame; at exact sizes the yard's opening glide rasterised the map anew each frame
    // (15 frames in its first 3 s), on the ladder a whole zoom from the overview meets a few sizes.
    static constexpr int kExactEdge = 256;
    static constexpr float kLadderStep = 1.18920712f; // 2^(1/4)

    SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, size_t budget = kDefaultBudget);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // A drawing at a size; 0 x 0 is its own size (for nine-slicing, whose borders are in its
    // pixels).
    struct Request {
        std::string name;
        int width = 0, height = 0;
    };

    // A texture to stretch over width x height pixels, rasterised now if need be. Throws
    // AssetError when the drawing is missing, unreadable or broken.
    Sprite get(const std::string& name, int width, int height);
    Sprite getNatural(const std::string& name) { return get(name, 0, 0); }
    // Only what is cached: the texture is null when that size is not.
    Sprite find(const std::string& name, int width, int height);
    // The cached size of the drawing nearest to width x height, to draw stretched while the
    // exact size waits its turn; null texture when no size of it is cached.
    Sprite nearest(const std::string& name, int width, int height);
    // Rasterises every request not cached yet, spread over the machine's cores (a frame that
    // meets many new sizes at once, the first one or a zoom, waits for the slowest drawing
    // rather than for all of them in a row). Throws AssetError for a bad drawing once the
    // others are in.
    void prepare(const std::vector<Request>& requests);

    std::filesystem::path pathFor(const std::string& name) const;
    std::uint64_t rasterisations() const { return rasterisations_; }
    size_t cachedTextures() const { return textures_.size(); }
    void clear();

  private:
    struct Source {
        std::string svg;
        float naturalWidth = 0, naturalHeight = 0; // SVG pixels
    };
    struct Key {
        std::string name;
        int width, height; // 0, 0 = natural size
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };

    struct Entry {
        TexturePtr texture;
        int width = 0, height = 0;
        float sourceScale = 1;
    };

    Key keyFor(const std::string& name, int width, int height) const;
    const Source& source(const std::string& name);
    Sprite store(const Key& key, Entry entry);

    SDL_Renderer* renderer_;
    std::filesystem::path dir_;
    std::unordered_map<std::string, Source> sources_;
    LruCache<Key, Entry, KeyHash> textures_;
    // Sizes each drawing was stored at; entries the cache has since dropped are pruned when met.
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> sizes_;
    std::uint64_t rasterisations_ = 0;
};

} // namespace rm

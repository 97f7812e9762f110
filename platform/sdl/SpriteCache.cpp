#include "platform/sdl/SpriteCache.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <sstream>
#include <system_error>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SvgVariant.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/sdl/AssetError.h"


namespace rm {
namespace {

// Sprite names come from data files too: a plain file name in the sprites folder, the same
// rule the world layer applies when it reads a drawing's size.
bool safeName(std::string_view base) {
    return !base.empty() && base.find_first_of("/\\") == std::string_view::npos &&
           base.find("..") == std::string_view::npos && base.find('\0') == std::string_view::npos;
}

} // namespace

size_t SpriteCache::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(k.name);
    h ^= std::hash<long long>()((static_cast<long long>(k.width) << 32) ^ k.height) + 0x9e3779b97f4a7c15ull +
         (h << 6) + (h >> 2);
    return h;
}

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path spritesDir, size_t budget)
    : renderer_(renderer), dir_(std::move(spritesDir)), textures_(budget) {}

SpriteCache::~SpriteCache() = default;

void SpriteCache::clear() {
    textures_.clear();
    sources_.clear();
}

std::filesystem::path SpriteCache::pathFor(const std::string& name) const {
    return dir_ / (std::string(splitSvgVariantKey(name).asset) + ".svg");
}

const SpriteCache::Source& SpriteCache::source(const std::string& name) {
    if (auto it = sources_.find(name); it != sources_.end()) return it->second;
    SvgVariantKey key = splitSvgVariantKey(name);
    std::string base(key.asset), variant(key.variant);
    std::filesystem::path path = pathFor(name);
    if (!safeName(base)) throw AssetError(AssetError::Kind::Missing, path, "not a sprite name: \"" + name + "\"");

    std::string svg;
    if (!variant.empty()) {
        // The variant is drawn from the base drawing's text; share it.
        svg = source(base).svg;
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) throw AssetError(AssetError::Kind::Missing, path, "sprite");
        std::ifstream in(path, std::ios::binary);
        if (!in) throw AssetError(AssetError::Kind::Unreadable, path, "sprite");
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw AssetError(AssetError::Kind::Unreadable, path, "sprite");
        svg = std::move(text).str();
        if (svg.find("<svg") == std::string::npos) throw AssetError(AssetError::Kind::Broken, path, "not an SVG drawing");
    }
    if (!variant.empty()) svg = applySvgVariant(svg, variant);
    // A drawing must say how big it is, as the world layer requires for its sizes. Checking
    // here also keeps such files away from SDL_image, which leaks the parsed picture when it
    // rejects one for having no size.
    std::string why;
    auto size = SpriteLibrary::parseSvgSize(svg, &why);
    if (!size) throw AssetError(AssetError::Kind::Broken, path, why.empty() ? "no usable size" : why);
    Source s;
    s.naturalWidth = size->x;
    s.naturalHeight = size->y;
    s.svg = std::move(svg);
    return sources_.emplace(name, std::move(s)).first->second;
}

SpriteCache::Entry SpriteCache::rasterise(const std::string& name, const Source& src, int width, int height) {
    int askW = width, askH = height;
    if (width > 0 && height > 0) {
        // SDL_image scales uniformly to fit inside the box it is given. When the sprite is
        // drawn stretched, rasterise it big enough to cover the box and let the copy squeeze
        // it, so no axis is upscaled and blurred.
        float sx = float(width) / src.naturalWidth;
        float sy = float(height) / src.naturalHeight;
        float fitW = std::ceil(src.naturalWidth * std::min(sx, sy));
        float fitH = std::ceil(src.naturalHeight * std::min(sx, sy));
        if (fitW < float(width) - 1 || fitH < float(height) - 1) {
            if (sx > sy)
                askH = 0;
            else
                askW = 0;
        }
    }
    SDL_RWops* rw = SDL_RWFromConstMem(src.svg.data(), int(src.svg.size()));
    SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, askW, askH) : nullptr);
    if (rw) SDL_RWclose(rw);
    ++rasterisations_;
    if (!surface) throw AssetError(AssetError::Kind::Broken, pathFor(name), IMG_GetError());
    Entry e;
    e.width = surface->w;
    e.height = surface->h;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!e.texture) {
        log::error("sprites: cannot make a texture for {} at {}x{}: {}", name, width, height, SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
    return e;
}

SpriteCache::Sprite SpriteCache::get(const std::string& name, int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (width > kMaxEdge || height > kMaxEdge) {
        float shrink = float(kMaxEdge) / float(std::max(width, height));
        width = std::max(1, int(std::lround(float(width) * shrink)));
        height = std::max(1, int(std::lround(float(height) * shrink)));
    }
    Key key{name, width, height};
    if (Entry* e = textures_.find(key)) return {e->texture.get(), e->width, e->height, 1};
    Entry e = rasterise(name, source(name), width, height);
    size_t cost = size_t(e.width) * size_t(e.height) * 4;
    Entry& stored = textures_.insert(key, std::move(e), cost);
    return {stored.texture.get(), stored.width, stored.height, 1};
}

SpriteCache::Sprite SpriteCache::getNatural(const std::string& name) {
    Key key{name, 0, 0};
    if (Entry* e = textures_.find(key)) return {e->texture.get(), e->width, e->height, e->sourceScale};
    const Source& src = source(name);
    int w = 0, h = 0;
    float scale = 1;
    if (std::max(src.naturalWidth, src.naturalHeight) > float(kMaxEdge)) {
        scale = float(kMaxEdge) / std::max(src.naturalWidth, src.naturalHeight);
        w = std::max(1, int(src.naturalWidth * scale));
        h = std::max(1, int(src.naturalHeight * scale));
    }
    Entry e = rasterise(name, src, w, h);
    e.sourceScale = scale;
    size_t cost = size_t(e.width) * size_t(e.height) * 4;
    Entry& stored = textures_.insert(key, std::move(e), cost);
    return {stored.texture.get(), stored.width, stored.height, stored.sourceScale};
}

} // namespace rm

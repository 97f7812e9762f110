#include "platform/sdl/SpriteCache.h"

#include "engine/core/Log.h"
#include "engine/render/SvgVariant.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/sdl/AssetError.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <thread>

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
    sizes_.clear();
    sources_.clear();
}

std::filesystem::path SpriteCache::pathFor(const std::string& name) const {
    return dir_ / (std::string(splitSvgVariantKey(name).asset) + ".svg");
}

const SpriteCache::Source& SpriteCache::source(const std::string& name) {
    if (auto it = sources_.find(name); it != sources_.end())
        return it->second;
    SvgVariantKey key = splitSvgVariantKey(name);
    std::string base(key.asset), variant(key.variant);
    std::filesystem::path path = pathFor(name);
    if (!safeName(base))
        throw AssetError(AssetError::Kind::Missing, path, "not a sprite name: \"" + name + "\"");

    std::string svg;
    if (!variant.empty()) {
        // The variant is drawn from the base drawing's text; share it.
        svg = source(base).svg;
    } else {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            throw AssetError(AssetError::Kind::Missing, path, "sprite");
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw AssetError(AssetError::Kind::Unreadable, path, "sprite");
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad())
            throw AssetError(AssetError::Kind::Unreadable, path, "sprite");
        svg = std::move(text).str();
        if (svg.find("<svg") == std::string::npos)
            throw AssetError(AssetError::Kind::Broken, path, "not an SVG drawing");
    }
    if (!variant.empty())
        svg = applySvgVariant(svg, variant);
    // A drawing must say how big it is, as the world layer requires for its sizes. Checking
    // here also keeps such files away from SDL_image, which leaks the parsed picture when it
    // rejects one for having no size.
    std::string why;
    auto size = SpriteLibrary::parseSvgSize(svg, &why);
    if (!size)
        throw AssetError(AssetError::Kind::Broken, path, why.empty() ? "no usable size" : why);
    Source s;
    s.naturalWidth = size->x;
    s.naturalHeight = size->y;
    s.svg = std::move(svg);
    return sources_.emplace(name, std::move(s)).first->second;
}

namespace {

// Rasterised off the main thread: touches nothing but its own arguments.
struct Raster {
    SurfacePtr surface;
    std::string error;
};

Raster rasteriseSvg(const std::string& svg, float naturalW, float naturalH, int width, int height) {
    int askW = width, askH = height;
    if (width > 0 && height > 0) {
        // SDL_image scales uniformly to fit inside the box it is given. When the sprite is
        // drawn stretched, rasterise it big enough to cover the box and let the copy squeeze
        // it, so no axis is upscaled and blurred.
        float sx = float(width) / naturalW, sy = float(height) / naturalH;
        float fitW = std::ceil(naturalW * std::min(sx, sy)), fitH = std::ceil(naturalH * std::min(sx, sy));
        if (fitW < float(width) - 1 || fitH < float(height) - 1) {
            if (sx > sy)
                askH = 0;
            else
                askW = 0;
        }
    }
    Raster r;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    r.surface.reset(rw ? IMG_LoadSizedSVG_RW(rw, askW, askH) : nullptr);
    if (rw)
        SDL_RWclose(rw);
    if (!r.surface)
        r.error = IMG_GetError();
    return r;
}

} // namespace

SpriteCache::Key SpriteCache::keyFor(const std::string& name, int width, int height) const {
    if (std::max(width, height) > kExactEdge) {
        // Up to the next rung of the ladder, keeping the proportions: a texture at most a
        // step larger than the box, squeezed into it.
        const float longEdge = float(std::max(width, height));
        float rung = float(kExactEdge);
        while (rung < longEdge)
            rung *= kLadderStep;
        const float grow = rung / longEdge;
        width = std::max(1, int(std::lround(float(width) * grow)));
        height = std::max(1, int(std::lround(float(height) * grow)));
    }
    if (width > kMaxEdge || height > kMaxEdge) {
        float shrink = float(kMaxEdge) / float(std::max(width, height));
        width = std::max(1, int(std::lround(float(width) * shrink)));
        height = std::max(1, int(std::lround(float(height) * shrink)));
    }
    return Key{name, std::max(0, width), std::max(0, height)};
}

SpriteCache::Sprite SpriteCache::find(const std::string& name, int width, int height) {
    if (width < 0 || height < 0 || (width == 0) != (height == 0))
        return {};
    if (Entry* e = textures_.find(keyFor(name, width, height)))
        return {e->texture.get(), e->width, e->height, e->sourceScale};
    return {};
}

SpriteCache::Sprite SpriteCache::nearest(const std::string& name, int width, int height) {
    auto it = sizes_.find(name);
    if (it == sizes_.end() || width <= 0 || height <= 0)
        return {};
    Sprite best;
    float bestDistance = 0;
    auto& sizes = it->second;
    for (size_t i = 0; i < sizes.size();) {
        auto [w, h] = sizes[i];
        Entry* e = w > 0 ? textures_.find(Key{name, w, h}) : nullptr;
        if (w > 0 && !e) {
            sizes[i] = sizes.back(); // dropped by the cache since
            sizes.pop_back();
            continue;
        }
        ++i;
        if (!e || !e->texture)
            continue;
        float d = std::abs(std::log(float(w) / float(width))) + std::abs(std::log(float(h) / float(height)));
        if (!best.texture || d < bestDistance) {
            best = {e->texture.get(), e->width, e->height, e->sourceScale};
            bestDistance = d;
        }
    }
    return best;
}

SpriteCache::Sprite SpriteCache::store(const Key& key, Entry entry) {
    size_t cost = std::max<size_t>(1, size_t(entry.width) * size_t(entry.height) * 4);
    Entry& stored = textures_.insert(key, std::move(entry), cost);
    auto& sizes = sizes_[key.name];
    if (std::find(sizes.begin(), sizes.end(), std::make_pair(key.width, key.height)) == sizes.end())
        sizes.emplace_back(key.width, key.height);
    return {stored.texture.get(), stored.width, stored.height, stored.sourceScale};
}

void SpriteCache::prepare(const std::vector<Request>& requests) {
    struct Job {
        Key key;
        const Source* src;
        int askW, askH;
        float scale = 1;
        Raster out;
    };
    std::vector<Job> jobs;
    for (const Request& r : requests) {
        if (r.width < 0 || r.height < 0 || (r.width == 0) != (r.height == 0))
            continue;
        Key key = keyFor(r.name, r.width, r.height);
        if (textures_.find(key))
            continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.key == key; }))
            continue;
        // Read on this thread: a missing file is thrown here, before any work starts. The
        // map keeps its elements in place, so the pointers survive later insertions.
        const Source* src = &source(r.name);
        Job job{key, src, key.width, key.height, 1, {}};
        if (key.width == 0 && std::max(src->naturalWidth, src->naturalHeight) > float(kMaxEdge)) {
            job.scale = float(kMaxEdge) / std::max(src->naturalWidth, src->naturalHeight);
            job.askW = std::max(1, int(src->naturalWidth * job.scale));
            job.askH = std::max(1, int(src->naturalHeight * job.scale));
        }
        jobs.push_back(std::move(job));
    }
    if (jobs.empty())
        return;

    auto work = [&jobs](size_t i) {
        Job& j = jobs[i];
        j.out = rasteriseSvg(j.src->svg, j.src->naturalWidth, j.src->naturalHeight, j.askW, j.askH);
    };
    size_t threads = std::min<size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    if (threads <= 1) {
        for (size_t i = 0; i < jobs.size(); ++i)
            work(i);
    } else {
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        pool.reserve(threads - 1);
        auto run = [&] {
            for (size_t i = next++; i < jobs.size(); i = next++)
                work(i);
        };
        for (size_t t = 1; t < threads; ++t)
            pool.emplace_back(run);
        run();
        for (std::thread& t : pool)
            t.join();
    }

    // Textures belong to the renderer's thread: made here, in request order.
    std::optional<AssetError> failure;
    for (Job& j : jobs) {
        ++rasterisations_;
        if (!j.out.surface) {
            if (!failure)
                failure.emplace(AssetError::Kind::Broken, pathFor(j.key.name), j.out.error);
            continue;
        }
        Entry e;
        e.width = j.out.surface->w;
        e.height = j.out.surface->h;
        e.sourceScale = j.scale;
        e.texture.reset(SDL_CreateTextureFromSurface(renderer_, j.out.surface.get()));
        if (!e.texture) {
            log::error("sprites: cannot make a texture for {} at {}x{}: {}", j.key.name, j.key.width,
                       j.key.height, SDL_GetError());
        } else {
            SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture.get(), SDL_ScaleModeLinear);
        }
        store(j.key, std::move(e));
    }
    if (failure)
        throw *failure;
}

SpriteCache::Sprite SpriteCache::get(const std::string& name, int width, int height) {
    if (width < 0 || height < 0 || (width == 0) != (height == 0))
        return {};
    if (Sprite s = find(name, width, height); s.texture)
        return s;
    prepare({Request{name, width, height}});
    return find(name, width, height);
}

} // namespace rm

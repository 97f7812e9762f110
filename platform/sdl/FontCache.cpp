/*
 * Opens fonts on first use and keeps them by size, face and outline until the cache is destroyed,
 * so a returned pointer is valid only while the cache lives. The cache also brackets SDL_ttf's
 * start and shutdown.
 */
#include "platform/sdl/FontCache.h"

#include "platform/sdl/AssetError.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace rm {
namespace {
constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;

FontPtr openFont(const std::filesystem::path& file, int size) {
    std::error_code ec;
    // Checked before SDL_ttf, whose null result alone would not tell a missing file from a broken
    // one.
    if (!std::filesystem::is_regular_file(file, ec))
        throw AssetError(AssetError::Kind::Missing, file, "font");
    if (!std::ifstream(file, std::ios::binary))
        throw AssetError(AssetError::Kind::Unreadable, file, "font");
    FontPtr font(TTF_OpenFont(file.c_str(), size));
    if (!font)
        throw AssetError(AssetError::Kind::Broken, file, TTF_GetError());
    return font;
}
} // namespace

FontCache::FontCache(Files files) : files_(std::move(files)) {
    if (TTF_Init() != 0)
        throw AssetError(AssetError::Kind::Unreadable, files_.regular, TTF_GetError());
    try {
        // Probe both faces now: a broken install should stop start-up, not the first popup.
        font(16, false);
        font(16, true);
    } catch (...) {
        // The destructor does not run when a constructor throws, so its clean-up is repeated here.
        // Fonts must be closed before TTF_Quit.
        fonts_.clear();
        TTF_Quit();
        throw;
    }
}

FontCache::~FontCache() {
    fonts_.clear();
    TTF_Quit();
}

int FontCache::pixelSize(float fontSize) {
    if (!std::isfinite(fontSize))
        return 16;
    // 13.5 becomes 14, 0.2 becomes 1 and 9000 becomes 512.
    return std::clamp(int(std::lround(fontSize)), kMinPixelSize, kMaxPixelSize);
}

_TTF_Font* FontCache::font(int size, bool bold, int outline) {
    size = std::clamp(size, kMinPixelSize, kMaxPixelSize);
    // Clamped before the key is made, so sizes 600 and 900 share the entry for 512.
    outline = std::clamp(outline, 0, size);
    auto key = std::make_tuple(size, bold, outline);
    if (auto it = fonts_.find(key); it != fonts_.end())
        return it->second.get();
    FontPtr f = openFont(bold ? files_.bold : files_.regular, size);
    // The outline is a setting of the font itself, hence a separate font for each width.
    if (outline > 0)
        TTF_SetFontOutline(f.get(), outline);
    // Kerning and hinting as SDL_ttf's defaults; labels look the same on every run.
    return fonts_.emplace(key, std::move(f)).first->second.get();
}

} // namespace rm

#pragma once
// Draws a DrawList on an SDL_Renderer: the window's on the desktop, a software one on a
// surface for headless screenshots and tests. It clears and draws; presenting is the caller's.
#include "engine/core/Math.h"
#include "engine/scene/Theme.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

struct SDL_Renderer;

namespace rm {

class DrawList;
struct DrawCommand;
class FontCache;
class SpriteCache;
class TextCache;

class SdlRenderer {
  public:
    // `fonts` may be null: text is then not drawn (headless without the DejaVu files).
    SdlRenderer(SDL_Renderer* renderer, const std::filesystem::path& assetsDir, FontCache* fonts);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Fills the target with the clear colour (the engine theme's background unless told otherwise).
    void clear();
    // Draws the list. Returns false when some sprite was drawn stretched from another size
    // because its own size waits for a later frame (see setNewSizesPerFrame); drawing the
    // same list again then gets closer. Throws AssetError when a sprite's drawing is
    // missing, unreadable or broken.
    bool render(const DrawList& list);
    // The same for the commands [begin, end) of the list only, drawn over what the target holds.
    bool render(const DrawList& list, size_t begin, size_t end);

    // How many sprite sizes a frame may rasterise when a cached size of the same drawing
    // could stand in; < 0 (the default) is no limit, every sprite at its exact size at once.
    // A zooming camera asks for new sizes of every sprite on every frame; with a limit the
    // zoom stays smooth and the sprites sharpen as it settles. Sprites never drawn before
    // are rasterised at once whatever the limit.
    void setNewSizesPerFrame(int n) { newSizesPerFrame_ = n; }

    void setClearColor(Color c) { clearColor_ = c; }
    Color clearColor() const { return clearColor_; }
    // Pixel size of the target.
    Vec2 outputSize() const;

    SpriteCache& sprites() { return *sprites_; }
    // Null when there are no fonts.
    TextCache* texts() { return texts_.get(); }
    std::uint64_t spriteRasterisations() const;
    std::uint64_t textRasterisations() const;

  private:
    bool visible(const DrawCommand& c, const Rect& screen) const;
    void drawSprite(const DrawCommand& c);
    void drawNineSlice(const DrawCommand& c);
    void drawText(const DrawCommand& c);
    void drawFill(const DrawCommand& c);
    void applyClip(const DrawCommand& c);

    SDL_Renderer* renderer_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    Color clearColor_ = Theme{}.background; // until the scene's first frame says otherwise
    int newSizesPerFrame_ = -1;
    bool stretched_ = false;
    bool clipOn_ = false;
    int clip_[4] = {0, 0, 0, 0};
};

} // namespace rm

#pragma once
// Draws a DrawList on an SDL_Renderer: the window's on the desktop, a software one on a
// surface for headless screenshots and tests. It clears and draws; presenting is the caller's.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/Math.h"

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

    // Fills the target with the clear colour (asphalt unless told otherwise).
    void clear();
    // Throws AssetError when a sprite's drawing is missing, unreadable or broken.
    void render(const DrawList& list);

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
    void drawSprite(const DrawCommand& c);
    void drawNineSlice(const DrawCommand& c);
    void drawText(const DrawCommand& c);
    void drawFill(const DrawCommand& c);
    void applyClip(const DrawCommand& c);

    SDL_Renderer* renderer_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    Color clearColor_ = Color::rgb(0x2B2F33);
    bool clipOn_ = false;
    int clip_[4] = {0, 0, 0, 0};
};

} // namespace rm

#pragma once
// An off-screen RGBA picture with SDL's software renderer drawing into it: headless
// screenshots and the renderer's tests. Needs no display and no video driver.
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace rm {

class DrawList;
class FontCache;
class SdlRenderer;

class SoftwareCanvas {
  public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Pixel&) const = default;
    };

    // Throws std::runtime_error when SDL cannot make the surface or the renderer (out of
    // memory, a silly size).
    SoftwareCanvas(int width, int height, const std::filesystem::path& assetsDir, FontCache* fonts);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // Clears, then draws the list; returns what SdlRenderer::render does. Throws AssetError
    // like it.
    bool draw(const DrawList& list);
    Pixel pixel(int x, int y) const;
    // False with the reason in `error` when the file cannot be written.
    bool savePng(const std::filesystem::path& path, std::string* error = nullptr) const;

    int width() const { return width_; }
    int height() const { return height_; }
    SdlRenderer& renderer() { return *renderer_; }

  private:
    int width_, height_;
    SurfacePtr surface_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<SdlRenderer> renderer_;
};

} // namespace rm

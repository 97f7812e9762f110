/*
 * Owns an RGBA surface, an SDL software renderer that targets it and an SdlRenderer on top, built
 * in that order because each needs the one before. draw fills the surface; pixel and savePng read
 * it directly and so show the last drawing.
 */
#include "platform/sdl/SoftwareCanvas.h"

#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <stdexcept>

namespace rm {

SoftwareCanvas::SoftwareCanvas(int width, int height, const std::filesystem::path& assetsDir,
                               FontCache* fonts)
    : width_(width), height_(height) {
    // Checked before SDL allocates: the largest size allowed already takes 16384 x 16384 x 4
    // bytes, 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        throw std::runtime_error("canvas size out of range: " + std::to_string(width) + "x" +
                                 std::to_string(height));
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface_)
        throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdlRenderer_)
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), assetsDir, fonts);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Textures belong to the renderer: drop them before it goes.
    renderer_.reset();
    sdlRenderer_.reset();
}

bool SoftwareCanvas::draw(const DrawList& list) {
    renderer_->clear();
    bool exact = renderer_->render(list);
    // SDL queues drawing commands; presenting flushes them, so the surface holds the finished
    // picture before anyone reads it.
    SDL_RenderPresent(sdlRenderer_.get());
    return exact;
}

SoftwareCanvas::Pixel SoftwareCanvas::pixel(int x, int y) const {
    // Points outside the picture read as transparent black.
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return {};
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row =
        static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t(y) * surface_->pitch;
    const std::uint8_t* p = row + std::ptrdiff_t(x) * 4;
    return {p[0], p[1], p[2], p[3]}; // RGBA32 is R, G, B, A in memory on every byte order
}

bool SoftwareCanvas::savePng(const std::filesystem::path& path, std::string* error) const {
    if (IMG_SavePNG(surface_.get(), path.c_str()) != 0) {
        if (error)
            *error = IMG_GetError();
        return false;
    }
    return true;
}

} // namespace rm

#pragma once
// Owning handles for SDL objects, so a thrown AssetError or an early return frees them. The
// deleters live in the .cpp to keep SDL's headers out of ours.
#include <memory>

struct SDL_Texture;
struct SDL_Surface;
struct SDL_Renderer;
struct SDL_Window;
struct _TTF_Font;

namespace rm {

struct SdlDeleter {
    void operator()(SDL_Texture* t) const;
    void operator()(SDL_Surface* s) const;
    void operator()(SDL_Renderer* r) const;
    void operator()(SDL_Window* w) const;
    void operator()(_TTF_Font* f) const;
};

using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using FontPtr = std::unique_ptr<_TTF_Font, SdlDeleter>;

} // namespace rm

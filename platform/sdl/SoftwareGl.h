#pragma once
// Whether the OpenGL that SDL's accelerated renderer got is a rasteriser running on the CPU
// (Mesa's llvmpipe and softpipe, the swrast fallback), as under a virtual X server or on a
// machine without a graphics driver. Each present through one costs tens of milliseconds of
// several threads for a still frame, where SDL's own software renderer needs a few: the
// desktop loop then draws with that one instead.
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace rm {

// From the GL_RENDERER string of the context.
bool isSoftwareGl(std::string_view glRenderer);

// The GL_RENDERER string of an OpenGL renderer's context (made current by SDL when it made
// the renderer); empty for a renderer that is not OpenGL or a context that does not say.
std::string openGlRendererName(SDL_Renderer* renderer);

} // namespace rm

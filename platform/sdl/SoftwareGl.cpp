/*
 * Asks the current GL context for its renderer string and looks in it for the names of known CPU
 * rasterisers. An empty string matches none, so a renderer without OpenGL counts as not software.
 */
#include "platform/sdl/SoftwareGl.h"

#include <SDL.h>
#include <array>
#include <cctype>

namespace rm {

bool isSoftwareGl(std::string_view glRenderer) {
    std::string lower;
    // The cast matters: tolower is undefined for negative char values.
    for (char c : glRenderer)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    constexpr std::array<std::string_view, 3> kSoftware{"llvmpipe", "softpipe", "swrast"};
    for (std::string_view s : kSoftware)
        if (lower.find(s) != std::string::npos)
            return true;
    return false;
}

std::string openGlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name)
        return {};
    // The six-letter prefix also takes "opengles2", SDL's OpenGL ES driver.
    if (std::string_view(info.name).substr(0, 6) != "opengl")
        return {};
    constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString)
        return {};
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

} // namespace rm

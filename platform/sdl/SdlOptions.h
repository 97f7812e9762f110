#pragma once
// How the desktop game opens: window, frame rate, assets, and the app's per-frame hook.
#include "platform/sdl/FontCache.h"

#include <filesystem>
#include <functional>
#include <string>

namespace rm {

class SdlGameLoop;

struct SdlOptions {
    std::filesystem::path assetsDir; // holds sprites/ and sounds/
    std::string title = "Rustmere";
    int windowWidth = 1280; // in the desktop's units; HiDPI screens get more pixels
    int windowHeight = 720;
    bool fullscreen = false; // desktop-sized, toggled with F11
    // Where the window's size, position and full-screen state are kept from one run to the
    // next (WindowPlacement); when the file holds them they win over the three above. Empty:
    // nothing is kept.
    std::filesystem::path placementFile;
    bool vsync = true;
    int fpsCap = 60;                  // 0: no cap beyond vsync
    int minimisedTicksPerSecond = 10; // the scene keeps ticking while nothing is drawn
    FontFiles fonts;
    // Called once per pass of the loop, before the scene ticks.
    std::function<void(SdlGameLoop&)> onFrame;
};

} // namespace rm

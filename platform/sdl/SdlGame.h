#pragma once
// The desktop game's entry: opens the window, registers the platform's services with the
// scene, starts the scene if it is not started, and runs frames until the window closes or
// the game asks to quit. Returns 0 then; 1 after one log line ("cannot open a window: ...")
// when no display can be opened. Throws AssetError when a font or a sprite is missing,
// unreadable or broken; the services it set are taken off the scene again either way.
#include "platform/sdl/SdlOptions.h"

namespace rm {

class Scene;

int runSdlGame(Scene& scene, const SdlOptions& options);

} // namespace rm

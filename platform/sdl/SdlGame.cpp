/*
 * Opens the loop and runs it, returning 1 if opening failed.
 */
#include "platform/sdl/SdlGame.h"

#include "platform/sdl/SdlGameLoop.h"

namespace rm {

int runSdlGame(Scene& scene, const SdlOptions& options) {
    SdlGameLoop loop(scene, options);
    if (!loop.open())
        return 1;
    return loop.run();
}

} // namespace rm

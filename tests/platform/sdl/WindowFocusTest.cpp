// The window's focus reaches the scene: losing it is the game going to the background (the
// notifications are handed over then), gaining it is the game coming back.
#include "engine/scene/Scene.h"
#include "platform/sdl/ScopedEnv.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlGameLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

namespace rm {
namespace {

struct FocusProbe : Component {
    std::vector<bool> focus;
    void OnApplicationFocus(bool focused) override { focus.push_back(focused); }
};

TEST(WindowFocus, FocusLostAndGainedReachTheScene) {
    test::ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    test::ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    Scene scene;
    auto* probe = scene.createObject("Probe")->addComponent<FocusProbe>();
    SdlOptions options;
    options.assetsDir = std::filesystem::path(RUSTMERE_TESTS_DIR) / "fixtures/platform";
    options.fpsCap = 200;
    std::vector<bool> before;
    options.onFrame = [&](SdlGameLoop& loop) {
        auto push = [&](Uint8 what, Uint32 window) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = what;
            e.window.windowID = window;
            SDL_PushEvent(&e);
        };
        const Uint32 ours = SDL_GetWindowID(loop.window());
        if (loop.ticks() == 2) {
            before = probe->focus; // whatever the driver reported while the window opened
            push(SDL_WINDOWEVENT_FOCUS_LOST, ours);
            push(SDL_WINDOWEVENT_FOCUS_LOST, ours + 1000); // another window's: not ours
        }
        if (loop.ticks() == 4)
            push(SDL_WINDOWEVENT_FOCUS_GAINED, ours);
        if (loop.ticks() == 6)
            loop.requestQuit();
    };
    ASSERT_EQ(runSdlGame(scene, options), 0);
    std::vector<bool> expected = before;
    expected.push_back(false);
    expected.push_back(true);
    EXPECT_EQ(probe->focus, expected);
}

} // namespace
} // namespace rm

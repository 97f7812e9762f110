// The window comes back where the player left it: its size, its place and full screen, kept in
// a file at the end of a run and used at the next start, on SDL's dummy video driver.
#include "platform/sdl/WindowPlacement.h"

#include "engine/scene/Scene.h"
#include "platform/sdl/ScopedEnv.h"
#include "platform/sdl/SdlGameLoop.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace rm {
namespace {

using test::ScopedEnv;

class WindowPlacementTest : public ::testing::Test {
  protected:
    WindowPlacementTest() {
        options.assetsDir = std::filesystem::path(RUSTMERE_TESTS_DIR) / "fixtures/platform";
        options.fpsCap = 200;
        options.placementFile = dir / "window.json";
    }
    // One run of the loop; `during` acts on the window at its second pass, the run ends at the
    // sixth. Returns the window as the run opened it.
    WindowPlacement Run(const std::function<void(SdlGameLoop&)>& during = {}) {
        Scene scene;
        SdlGameLoop loop(scene, options);
        EXPECT_TRUE(loop.open());
        WindowPlacement opened = loop.currentPlacement();
        SDL_GetWindowSize(loop.window(), &opened.width, &opened.height);
        SDL_GetWindowPosition(loop.window(), &opened.x, &opened.y);
        loopHook = [&](SdlGameLoop& l) {
            if (l.ticks() == 1 && during)
                during(l);
            if (l.ticks() == 5)
                l.requestQuit();
        };
        runHooked(loop);
        return opened;
    }
    void runHooked(SdlGameLoop& loop);

    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    test::TempDir dir;
    SdlOptions options;
    std::function<void(SdlGameLoop&)> loopHook;
};

void WindowPlacementTest::runHooked(SdlGameLoop& loop) {
    // The loop took a copy of the options when it was made: the hook reaches it through a
    // scene component instead.
    struct Hook : Component {
        std::function<void()> f;
        void Update() override { f(); }
    };
    auto* hook = loop.scene().createObject("Hook")->addComponent<Hook>();
    hook->f = [this, &loop] { loopHook(loop); };
    EXPECT_EQ(loop.run(), 0);
}

TEST_F(WindowPlacementTest, SizePlaceAndFullScreenComeBackAtTheNextStart) {
    // A first start: the default size, and what the player makes of it is kept.
    const WindowPlacement first = Run([](SdlGameLoop& l) {
        SDL_SetWindowSize(l.window(), 900, 600);
        SDL_SetWindowPosition(l.window(), 60, 40);
    });
    EXPECT_EQ(first.width, 1280);
    EXPECT_EQ(first.height, 720);
    ASSERT_TRUE(std::filesystem::exists(options.placementFile));

    const WindowPlacement second = Run([](SdlGameLoop& l) { l.toggleFullscreen(); });
    EXPECT_EQ(second.width, 900);
    EXPECT_EQ(second.height, 600);
    EXPECT_EQ(second.x, 60);
    EXPECT_EQ(second.y, 40);
    EXPECT_FALSE(second.fullscreen);

    // Left in full screen: it opens full screen, and keeps the windowed size to go back to.
    const WindowPlacement third = Run();
    EXPECT_TRUE(third.fullscreen);
    const std::optional<WindowPlacement> kept = WindowPlacement::load(options.placementFile);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->fullscreen);
    EXPECT_EQ(kept->width, 900);
    EXPECT_EQ(kept->height, 600);
}

TEST_F(WindowPlacementTest, APlaceOffEveryScreenOrABrokenFileOpensTheWindowAsNew) {
    WindowPlacement far;
    far.width = 800;
    far.height = 500;
    far.hasPosition = true;
    far.x = -40000;
    far.y = 30000;
    far.save(options.placementFile);
    const WindowPlacement opened = Run();
    EXPECT_EQ(opened.width, 800);
    EXPECT_NE(opened.x, -40000) << "the window opens on a screen";

    std::ofstream(options.placementFile) << "{ not json";
    test::LogCapture log;
    const WindowPlacement fresh = Run();
    EXPECT_EQ(fresh.width, 1280);
    EXPECT_TRUE(log.contains("window.json"));
}

TEST_F(WindowPlacementTest, NoFileNamedKeepsNothing) {
    options.placementFile.clear();
    Run([](SdlGameLoop& l) { SDL_SetWindowSize(l.window(), 900, 600); });
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
} // namespace rm

// The desktop loop on SDL's dummy video driver: services for the run, an idle frame is not
// drawn twice, minimised means ticking without drawing, and no display is one clear line.
#include "engine/audio/Audio.h"
#include "engine/core/AppServices.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/AssetError.h"
#include "platform/sdl/ScopedEnv.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlGameLoop.h"
#include "support/Require.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace rm {
namespace {

using test::ScopedEnv;

struct Probe : Component {
    bool servicesAtAwake = false;
    int updates = 0;
    std::vector<bool> pauses;
    bool quitAtUpdate = false;
    void Awake() override {
        servicesAtAwake = scene().service<TextMetrics>() && scene().service<AudioBackend>() &&
                          scene().service<AppServices>() && Audio::of(scene());
    }
    void Update() override {
        ++updates;
        if (quitAtUpdate && updates == 2)
            rm::test::Require(scene().service<AppServices>(), "the app services")->quit();
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class GameLoopTest : public ::testing::Test {
  protected:
    GameLoopTest() {
        options.assetsDir = std::filesystem::path(RUSTMERE_TESTS_DIR) / "fixtures/platform";
        options.fpsCap = 200; // keep the test quick
        probe = scene.createObject("Probe")->addComponent<Probe>();
    }
    void pushWindowEvent(SdlGameLoop& loop, Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(loop.window());
        SDL_PushEvent(&e);
    }

    ScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv audio{"SDL_AUDIODRIVER", "dummy"};
    Scene scene;
    Probe* probe;
    SdlOptions options;
};

TEST_F(GameLoopTest, ServicesLiveForTheRunAndTheIdleFrameIsDrawnOnce) {
    std::uint64_t presented = 0;
    options.onFrame = [&](SdlGameLoop& loop) {
        presented = loop.framesPresented();
        if (loop.ticks() == 10)
            loop.requestQuit();
    };
    EXPECT_EQ(runSdlGame(scene, options), 0);
    EXPECT_TRUE(probe->servicesAtAwake);
    EXPECT_EQ(probe->updates, 10);
    EXPECT_EQ(scene.screenSize(), (Vec2{1280, 720}));
    // Nothing changed after the first frame: the screen already showed it.
    EXPECT_EQ(presented, 1u);
    EXPECT_EQ(scene.service<TextMetrics>(), nullptr);
    EXPECT_EQ(scene.service<AudioBackend>(), nullptr);
    EXPECT_EQ(scene.service<AppServices>(), nullptr);
    EXPECT_EQ(Audio::of(scene), nullptr);
}

TEST_F(GameLoopTest, ExposeRedrawsAndTheScenesOwnAudioGetsTheDevice) {
    Audio own;
    own.attach(scene);
    AudioBackend* during = nullptr;
    std::uint64_t presented = 0;
    options.onFrame = [&](SdlGameLoop& loop) {
        during = own.backend();
        if (loop.ticks() == 3)
            pushWindowEvent(loop, SDL_WINDOWEVENT_EXPOSED);
        if (loop.ticks() == 6)
            loop.requestQuit();
        presented = loop.framesPresented();
    };
    EXPECT_EQ(runSdlGame(scene, options), 0);
    EXPECT_EQ(presented, 2u);
    EXPECT_NE(during, nullptr);
    EXPECT_EQ(Audio::of(scene), &own);
    EXPECT_EQ(own.backend(), nullptr);
}

TEST_F(GameLoopTest, QuitFromTheGameEndsTheLoop) {
    probe->quitAtUpdate = true;
    EXPECT_EQ(runSdlGame(scene, options), 0);
    EXPECT_EQ(probe->updates, 2);
}

TEST_F(GameLoopTest, MinimisedTicksWithoutDrawing) {
    std::uint64_t presentedWhenMinimised = 0, presentedAtEnd = 0;
    std::uint64_t minimisedTicks = 0;
    options.minimisedTicksPerSecond = 100;
    options.onFrame = [&](SdlGameLoop& loop) {
        // The dummy video driver cannot minimise; a hidden window is the same to the loop (and
        // what an X11 window manager does to an iconified window).
        if (loop.ticks() == 2) {
            SDL_HideWindow(loop.window());
            presentedWhenMinimised = loop.framesPresented();
        }
        if (loop.minimised())
            ++minimisedTicks;
        if (loop.ticks() == 8)
            SDL_ShowWindow(loop.window());
        if (loop.ticks() == 10) {
            presentedAtEnd = loop.framesPresented();
            loop.requestQuit();
        }
    };
    EXPECT_EQ(runSdlGame(scene, options), 0);
    EXPECT_EQ(minimisedTicks, 6u); // ticks 3 to 8 ran minimised
    EXPECT_EQ(probe->updates, 10); // the scene never stopped
    EXPECT_EQ(presentedWhenMinimised, 1u);
    EXPECT_EQ(presentedAtEnd, 2u); // redrawn once after the restore
    EXPECT_EQ(probe->pauses, (std::vector<bool>{true, false}));
}

TEST_F(GameLoopTest, NoDisplayIsOneClearLineAndAFailure) {
    ScopedEnv none("SDL_VIDEODRIVER", "no_such_display");
    test::LogCapture log;
    EXPECT_NE(runSdlGame(scene, options), 0);
    EXPECT_EQ(log.count("cannot open a window: "), 1u);
    EXPECT_EQ(probe->updates, 0);
}

TEST_F(GameLoopTest, WithNoDisplayAWindowlessDriverIsNotTakenUnlessAskedFor) {
    // No display and no driver asked for: whatever SDL falls back to, the game must not run
    // on with no window.
    ScopedEnv noDriver("SDL_VIDEODRIVER", nullptr);
    ScopedEnv noX("DISPLAY", nullptr);
    ScopedEnv noWayland("WAYLAND_DISPLAY", nullptr);
    {
        test::LogCapture log;
        EXPECT_NE(runSdlGame(scene, options), 0);
        EXPECT_EQ(log.count("cannot open a window: "), 1u);
        EXPECT_EQ(probe->updates, 0);
    }
    // Asked for by name, the same drivers are the player's choice. (The offscreen driver is
    // not tried here: it loads the system's EGL, whose allocations outlive the test.)
    {
        const char* asked = "dummy";
        ScopedEnv driver("SDL_VIDEODRIVER", asked);
        int ticks = 0;
        options.onFrame = [&](SdlGameLoop& loop) {
            if (++ticks == 2)
                loop.requestQuit();
        };
        test::LogCapture log;
        EXPECT_EQ(runSdlGame(scene, options), 0) << asked;
        EXPECT_EQ(log.count("cannot open a window: "), 0u) << asked;
    }
}

TEST_F(GameLoopTest, MissingFontIsATypedErrorNamingTheFile) {
    options.fonts.bold = "/no/such/DejaVuSans-Bold.ttf";
    try {
        runSdlGame(scene, options);
        ADD_FAILURE() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.path(), options.fonts.bold);
    }
    EXPECT_EQ(scene.service<TextMetrics>(), nullptr);
}

} // namespace
} // namespace rm

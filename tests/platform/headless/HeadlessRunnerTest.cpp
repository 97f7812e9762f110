// The headless platform: fixed steps, the simulated wall clock in step with the engine clock,
// services registered for the run, and screenshots without any display.
#include "platform/headless/HeadlessRunner.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/AppServices.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/time/WallClock.h"
#include "platform/headless/HeadlessAppServices.h"
#include "support/Require.h"
#include "support/TestSupport.h"

#include <SDL_image.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace rm {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(RUSTMERE_TESTS_DIR) / "fixtures/platform";
const LocalDateTime kStart{2024, 3, 31, 23, 59, 30, 0};

struct Ticker : Component {
    int updates = 0;
    int quitAt = -1;
    void Update() override {
        if (++updates == quitAt)
            rm::test::Require(scene().service<AppServices>(), "the app services")->quit();
        if (Audio* a = Audio::of(scene()); a && updates == 1)
            a->playOneShot("truck_arrival");
    }
};

class HeadlessRunnerTest : public ::testing::Test {
  protected:
    HeadlessRunnerTest() { ticker = scene.createObject("Ticker")->addComponent<Ticker>(); }
    HeadlessRunner::Options options() const {
        HeadlessRunner::Options o;
        o.assetsDir = kAssets;
        o.start = kStart;
        return o;
    }
    ~HeadlessRunnerTest() override { WallClock::useRealClock(); }

    Scene scene;
    Ticker* ticker;
};

TEST(HeadlessFrames, RunForRoundsUpToWholeFrames) {
    struct Case {
        double seconds;
        int fps;
        std::int64_t frames;
    };
    const Case cases[] = {
        {1.0, 60, 60}, {0.1, 60, 6}, {0.101, 60, 7}, {0.001, 60, 1},
        {2.5, 30, 75}, {0, 60, 0},   {-3, 60, 0},    {3600, 60, 216000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeadlessRunner::framesFor(c.seconds, c.fps), c.frames) << c.seconds << " s at " << c.fps;
}

TEST_F(HeadlessRunnerTest, EngineClockAndWallClockAdvanceTogether) {
    HeadlessRunner runner(scene, 60, options());
    EXPECT_TRUE(WallClock::simulated());
    EXPECT_EQ(WallClock::now(), kStart);
    double wallBefore = WallClock::nowSeconds();

    EXPECT_EQ(runner.runFor(45.5), 2730);
    EXPECT_EQ(ticker->updates, 2730);
    EXPECT_EQ(scene.clock().frameCount(), 2730u);
    EXPECT_FLOAT_EQ(scene.clock().deltaTime(), 1.0f / 60);
    EXPECT_NEAR(scene.clock().time(), 45.5, 1e-3);
    EXPECT_NEAR(WallClock::nowSeconds() - wallBefore, scene.clock().time(), 1e-6);
    // Across midnight and into the next month.
    EXPECT_EQ(WallClock::format(WallClock::now()), "2024/04/01 00:00:15");

    // A long wait: a sum of 1/60 s steps on a number of seconds since 1970 would be off by
    // a large fraction of a second by now.
    runner.runFor(3600);
    EXPECT_NEAR(WallClock::nowSeconds() - wallBefore, scene.clock().time(), 1e-6);
}

TEST_F(HeadlessRunnerTest, TheWallClockCanStillBeMovedByHand) {
    HeadlessRunner runner(scene, 60, options());
    runner.runFor(1);
    WallClock::advance(3600); // as a test of time away does
    runner.runFor(1);
    EXPECT_EQ(WallClock::format(WallClock::now()), "2024/04/01 00:59:32");
}

TEST_F(HeadlessRunnerTest, WithoutAStartTheClockStartsAtTheRealNow) {
    HeadlessRunner::Options o = options();
    o.start.reset();
    double real = WallClock::nowSeconds();
    HeadlessRunner runner(scene, 10, o);
    EXPECT_TRUE(WallClock::simulated());
    EXPECT_NEAR(WallClock::nowSeconds(), real, 5);
    runner.runFrames(10);
    EXPECT_NEAR(WallClock::nowSeconds(), real + 1, 5);
}

TEST_F(HeadlessRunnerTest, ServicesForTheRunAndTheClockGivenBack) {
    {
        HeadlessRunner runner(scene, 60, options());
        EXPECT_TRUE(runner.fontsLoaded());
        EXPECT_EQ(scene.service<TextMetrics>(), &runner.textMetrics());
        EXPECT_EQ(scene.service<AudioBackend>(), &runner.audio());
        runner.runFrames(2);
        EXPECT_EQ(runner.audio().soundsPlayed(), (std::vector<std::string>{"truck_arrival"}));
        // Nothing leaves a headless run; what the game asked for is kept for the test.
        scene.service<AppServices>()->openUrl("https://store.example/rustmere");
        scene.service<AppServices>()->composeEmail("help@rustmere.example", "Feedback", "");
        EXPECT_EQ(runner.appServices().openedUrls(),
                  (std::vector<std::string>{"https://store.example/rustmere",
                                            "mailto:help@rustmere.example?subject=Feedback"}));
    }
    EXPECT_EQ(scene.service<TextMetrics>(), nullptr);
    EXPECT_EQ(scene.service<AudioBackend>(), nullptr);
    EXPECT_EQ(Audio::of(scene), nullptr);
    EXPECT_FALSE(WallClock::simulated());
}

TEST_F(HeadlessRunnerTest, QuitStopsTheFrames) {
    ticker->quitAt = 5;
    HeadlessRunner runner(scene, 60, options());
    EXPECT_EQ(runner.runFrames(100), 5);
    EXPECT_TRUE(runner.quitRequested());
    EXPECT_EQ(runner.runFrames(10), 0);
    EXPECT_EQ(ticker->updates, 5);
}

TEST_F(HeadlessRunnerTest, WithoutFontsLayoutIsApproximate) {
    HeadlessRunner::Options o = options();
    o.fonts.regular = "/no/such/font.ttf";
    test::LogCapture log;
    HeadlessRunner runner(scene, 60, o);
    EXPECT_FALSE(runner.fontsLoaded());
    EXPECT_TRUE(log.contains("/no/such/font.ttf"));
    EXPECT_FLOAT_EQ(runner.textMetrics().measure("abcd", 10, false),
                    ApproximateTextMetrics().measure("abcd", 10, false));
    test::TempDir dir;
    EXPECT_EQ(runner.screenshot(dir / "a.png", 64, 48), "");
}

TEST_F(HeadlessRunnerTest, ScreenshotWritesAPngOfTheAskedSize) {
    HeadlessRunner runner(scene, 60, options());
    runner.runFrames(1);
    test::TempDir dir;
    const Vec2 screen = scene.screenSize();
    struct Case {
        int w, h;
    };
    for (Case c : {Case{320, 180}, Case{97, 203}}) {
        std::filesystem::path file = dir / ("shot_" + std::to_string(c.w) + ".png");
        ASSERT_EQ(runner.screenshot(file, c.w, c.h), "");
        SDL_Surface* png = IMG_Load(file.c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, c.w);
        EXPECT_EQ(png->h, c.h);
        SDL_FreeSurface(png);
        EXPECT_EQ(scene.screenSize(), screen); // laid out for the picture, then put back
    }
    EXPECT_NE(runner.screenshot(dir / "no/such/folder/x.png", 10, 10), "");
    EXPECT_NE(runner.screenshot(dir / "zero.png", 0, 10), "");
}

} // namespace
} // namespace rm

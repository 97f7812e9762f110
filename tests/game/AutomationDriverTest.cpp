// The automation driver against the placeholder yard on the headless platform: each command
// acts the way the player would, `state` reports what is on screen, and every way a script can
// go wrong stops it with the line number and a non-zero result.
#include "game/driver/AutomationDriver.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/AppServices.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Builder.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "game/driver/StateKeys.h"
#include "game/placeholder/PlaceholderYard.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace rm;
using rm::driver::AutomationDriver;

namespace {

class DriverTest : public ::testing::Test {
  protected:
    DriverTest() {
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        HeadlessRunner::Options o;
        o.assetsDir = RUSTMERE_ASSETS_DIR;
        o.start = LocalDateTime{2024, 5, 1, 8, 0, 0, 0};
        runner = std::make_unique<HeadlessRunner>(scene, 60, o);
        yard = std::make_unique<game::PlaceholderYard>(scene);
        driver = std::make_unique<AutomationDriver>(scene, *runner, out);
        driver->setHost(&yard->popups());
        runner->runFrames(1);
    }
    ~DriverTest() override {
        driver.reset();
        runner.reset();
        yard.reset();
    }

    // Runs `script` as a file would be (checked whole first) unless told it is standard input.
    int run(const std::string& script, bool checkFirst = true) {
        std::istringstream in(script);
        out.str("");
        err.str("");
        return driver->runScript(in, checkFirst, err);
    }
    std::vector<nlohmann::json> states() const {
        std::vector<nlohmann::json> v;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);)
            v.push_back(nlohmann::json::parse(line));
        return v;
    }

    Scene scene;
    std::unique_ptr<HeadlessRunner> runner;
    std::unique_ptr<game::PlaceholderYard> yard;
    std::ostringstream out, err;
    std::unique_ptr<AutomationDriver> driver;
};

} // namespace

TEST_F(DriverTest, TapGoesThroughTheCameraAndOpensThePopupWithASound) {
    ASSERT_EQ(run("state\ntap Shed\nstate\n"), 0) << err.str();
    auto s = states();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_TRUE(s[0]["popups"].empty());
    ASSERT_EQ(s[1]["popups"].size(), 1u);
    EXPECT_EQ(s[1]["popups"][0]["type"], "Sample");
    EXPECT_EQ(s[1]["popups"][0]["labels"]["LabelMessage"], "The shed was tapped once.");
    EXPECT_EQ(yard->taps(), 1);
    EXPECT_EQ(runner->audio().soundsPlayed(), std::vector<std::string>{game::PlaceholderYard::kTapSound});
}

TEST_F(DriverTest, TapIsTwoFramesOfPressAndRelease) {
    const auto before = scene.clock().frameCount();
    ASSERT_EQ(run("tap Shed\n"), 0) << err.str();
    EXPECT_EQ(scene.clock().frameCount() - before, 2u);
}

TEST_F(DriverTest, ATapOnTheOpenPopupDoesNotReachTheShedBehindIt) {
    // The popup's dimmed backdrop covers the screen: the player's finger lands on it.
    ASSERT_EQ(run("tap Shed\ntap Shed\n"), 0) << err.str();
    EXPECT_EQ(yard->taps(), 1);
}

TEST_F(DriverTest, WidgetsChangeThroughTheirEventsAndThePopupShowsIt) {
    ASSERT_EQ(run("tap Shed\n"
                  "toggle Sample ToggleSound off\n"
                  "toggle Sample ToggleSound off\n" // already off: nothing to do
                  "slide Sample SliderVolume 0.25\n"
                  "select Sample DropdownColour 1\n"
                  "state\n"
                  "click Sample ButtonOk\n"
                  "tap Shed\n"
                  "state\n"),
              0)
        << err.str();
    auto s = states();
    ASSERT_EQ(s.size(), 2u);
    auto labels = s[0]["popups"][0]["labels"];
    EXPECT_EQ(labels["LabelSound"], "Sound: off");
    EXPECT_EQ(labels["LabelVolume"], "Volume: 25%");
    EXPECT_EQ(labels["LabelColour"], "Colour: Steel");
    EXPECT_EQ(labels["DropdownColour/Label"], "Steel");
    // Reopened: the popup keeps what the player chose, and the muted shed made no second sound.
    EXPECT_EQ(s[1]["popups"][0]["labels"]["LabelSound"], "Sound: off");
    EXPECT_EQ(s[1]["popups"][0]["labels"]["LabelMessage"], "The shed was tapped 2 times.");
    EXPECT_EQ(runner->audio().soundsPlayed().size(), 1u);
    // The slider is a share of full loudness; the mixer got it in decibels.
    float db = 0;
    ASSERT_TRUE(Audio::of(scene)->mixer().getFloat(AudioMixer::kSoundsVolume, db));
    EXPECT_NEAR(db, -12.04f, 0.01f);
}

TEST_F(DriverTest, ClickClosesThePopup) {
    ASSERT_EQ(run("tap Shed\nclick Sample ButtonClose\nstate\n"), 0) << err.str();
    EXPECT_TRUE(states().at(0)["popups"].empty());
}

TEST_F(DriverTest, StateHasTheCameraAndTheKeysFeaturesAdd) {
    driver->addStateProvider("money", [] { return nlohmann::ordered_json(1250.5); });
    int level = driver->addStateProvider("level", [] { return nlohmann::ordered_json(3); });
    // Adding a key again replaces its provider and keeps its place.
    driver->addStateProvider("money", [] { return nlohmann::ordered_json(99); });
    ASSERT_EQ(run("state\n"), 0);
    driver->removeStateProvider(level);
    ASSERT_EQ(run("state\n"), 0);

    auto full = driver->state();
    std::vector<std::string> keys;
    for (auto& [k, v] : full.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"popups", "camera", "money"}));
    EXPECT_EQ(full["money"], 99);

    Camera2D* cam = Camera2D::main(scene);
    ASSERT_TRUE(cam);
    EXPECT_DOUBLE_EQ(full["camera"]["size"].get<double>(), double(cam->orthographicSize));
    EXPECT_NEAR(full["camera"]["x"].get<double>(), cam->transform().position().x, 1e-4);
}

TEST_F(DriverTest, AFeatureAddsItsKeyThroughTheSceneAndItGoesWithItsOwner) {
    // A part of the game that knows nothing of the driver, only of the scene.
    GameObject* hub = scene.createObject("DataManager");
    driver::StateKeys::of(scene).add(
        "energy", [] { return nlohmann::ordered_json(12); }, hub);
    EXPECT_EQ(driver->state()["energy"], 12);
    scene.destroy(hub);
    runner->runFrames(1);
    EXPECT_FALSE(driver->state().contains("energy"));
    EXPECT_TRUE(driver->state().contains("popups"));
}

TEST_F(DriverTest, TheDriverTakesItsKeysAwayWhenItGoes) {
    driver.reset();
    size_t left = 0;
    driver::StateKeys::of(scene).forEach([&](const std::string&, const auto&) { ++left; });
    EXPECT_EQ(left, 0u);
}

TEST_F(DriverTest, WaitRunsGameTimeAndMovesTheWallClock) {
    const double t0 = scene.clock().time();
    ASSERT_EQ(run("wait 2.5\n"), 0) << err.str();
    EXPECT_NEAR(scene.clock().time() - t0, 2.5, 1e-3);
    EXPECT_EQ(WallClock::format(WallClock::now()).substr(0, 19), "2024/05/01 08:00:02");
}

TEST_F(DriverTest, ScreenshotWritesAPngOfTheAskedSize) {
    test::TempDir dir;
    const auto path = (dir / "yard.png").string();
    ASSERT_EQ(run("screenshot " + path + " 320 180\n"), 0) << err.str();
    std::ifstream png(path, std::ios::binary);
    ASSERT_TRUE(png);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), 24);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 320);
    EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 180);

    EXPECT_EQ(run("screenshot " + (dir / "no/such/folder/x.png").string() + "\n"), 1);
    EXPECT_NE(err.str().find("script:1: screenshot failed: "), std::string::npos) << err.str();
}

TEST_F(DriverTest, QuitEndsTheScriptThere) {
    ASSERT_EQ(run("state\nquit\nstate\n"), 0);
    EXPECT_EQ(states().size(), 1u);
}

TEST_F(DriverTest, TheGameAskingToQuitEndsTheScript) {
    scene.service<AppServices>()->quit();
    ASSERT_EQ(run("wait 1\nstate\n"), 0);
    EXPECT_TRUE(states().empty());
}

TEST_F(DriverTest, ErrorsStopTheScriptWithTheLineNumber) {
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"state\n\n# comment\nfly away\n", "script:4: unknown command 'fly'"},
        {"tap Nothing\n", "script:1: no object 'Nothing' in the scene"},
        {"tap \"Main Camera\"\n",
         "script:1: object 'Main Camera' cannot be tapped: it has no enabled collider"},
        {"click Ramp ButtonClose\n", "script:1: no open popup 'Ramp'"},
        {"tap Shed\nclick Sample ButtonMissing\n", "script:2: no button 'ButtonMissing' in popup 'Sample'"},
        {"tap Shed\nclick Sample ButtonLocked\n",
         "script:2: button 'ButtonLocked' in popup 'Sample' is not interactable"},
        {"tap Shed\nclick Sample LabelTitle\n",
         "script:2: button 'LabelTitle' in popup 'Sample' is not a button"},
        {"tap Shed\ntoggle Sample SliderVolume on\n",
         "script:2: toggle 'SliderVolume' in popup 'Sample' is not a toggle"},
        {"tap Shed\nslide Sample SliderVolume 1.5\n",
         "script:2: slider 'SliderVolume' in popup 'Sample' cannot go to 1.5: its range is 0 to 1"},
        {"tap Shed\nselect Sample DropdownColour 3\n",
         "script:2: dropdown 'DropdownColour' in popup 'Sample' has 3 options, so no index 3"},
        {"wait -2\n", "script:1: cannot wait a negative time '-2'"},
        {"slide Sample SliderVolume lots\n", "script:1: value 'lots' is not a number"},
    };
    for (const auto& c : cases) {
        // Each case starts with the popup closed.
        if (!driver->state()["popups"].empty()) {
            ASSERT_EQ(run("click Sample ButtonClose\n"), 0);
        }
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.error + "\n") << c.script;
    }
}

TEST_F(DriverTest, AHiddenButtonCannotBeClicked) {
    ASSERT_EQ(run("tap Shed\n"), 0);
    GameObject* ok = scene.find("ButtonOk");
    ASSERT_TRUE(ok);
    ok->setActive(false);
    EXPECT_EQ(run("click Sample ButtonOk\n"), 1);
    EXPECT_EQ(err.str(), "script:1: button 'ButtonOk' in popup 'Sample' is hidden\n");
}

TEST_F(DriverTest, AnObjectOffScreenCannotBeTapped) {
    GameObject* far = scene.createObject("FarCrate");
    far->transform().localPosition = {500, 500, 0};
    far->addComponent<BoxCollider2D>()->size = Vec2{1, 1};
    runner->runFrames(1);
    EXPECT_EQ(run("tap FarCrate\n"), 1);
    EXPECT_NE(err.str().find("script:1: object 'FarCrate' is off screen at ("), std::string::npos)
        << err.str();
}

TEST_F(DriverTest, AFileIsCheckedWholeBeforeItRunsStandardInputLineByLine) {
    EXPECT_EQ(run("state\nwait 1\nbogus\n", true), 1);
    EXPECT_TRUE(states().empty()) << "nothing may run before the mistake on line 3";
    EXPECT_EQ(err.str(), "script:3: unknown command 'bogus'\n");

    EXPECT_EQ(run("state\nbogus\nstate\n", false), 1);
    EXPECT_EQ(states().size(), 1u);
    EXPECT_EQ(err.str(), "script:2: unknown command 'bogus'\n");
}

TEST_F(DriverTest, RowsWithTheSameNamesGetDistinctKeys) {
    ASSERT_EQ(run("tap Shed\n"), 0);
    GameObject* panel = scene.find("Panel");
    ASSERT_TRUE(panel);
    for (const char* text : {"first", "second"})
        ui::Builder(ui::Builder(panel, "Row"), "LabelName").label(text);
    auto labels = driver->state()["popups"][0]["labels"];
    EXPECT_EQ(labels["Row/LabelName#1"], "first");
    EXPECT_EQ(labels["Row/LabelName#2"], "second");
    EXPECT_EQ(labels["LabelTitle"], "Sample popup");
    EXPECT_EQ(labels["ButtonOk/Label"], "OK");
}

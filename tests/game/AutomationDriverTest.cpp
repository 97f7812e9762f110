// The automation driver against the real game on the headless platform: each command acts the
// way the player would (a tap through the camera's tap path, a click through the user
// interface's event system, a drag and the wheel through the input), `state` reports what is
// on screen, and every way a script can go wrong stops it with the line number and a non-zero
// result.
#include "game/driver/AutomationDriver.h"

#include "GameFixture.h"
#include "core/PlayerData.h"
#include "engine/audio/Audio.h"
#include "engine/core/AppServices.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/MixerLevels.h"

#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace rm;

namespace {

class DriverTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(startupError, "");
    }
    // Once the opening move is over, zoomed right out: every building is on screen.
    static constexpr const char* kOverview = "wait 3\nscroll -20\nwait 0.5\n";
    static constexpr const char* kOpenSettings = "click StatusBar ButtonSettings\n";

    std::vector<std::string> Flashed() const {
        std::vector<std::string> v;
        const nlohmann::json s = State();
        for (auto& n : s["flashed"])
            v.push_back(n.get<std::string>());
        return v;
    }
};

TEST_F(DriverTest, TapGoesThroughTheCameraToTheBuilding) {
    // The warehouse opens its stock list, which keeps taps off the yard until it is closed; the
    // locked ramp 3 says at which level it opens, and that message is closed too.
    const std::string taps = "tap Warehouse\nclick Warehouse ButtonClose\ntap Ramp3\n"
                             "click GeneralMessage ButtonOK\ntap Warehouse\n";
    ASSERT_EQ(Run(std::string(kOverview) + taps), 0) << err.str();
    EXPECT_EQ(Flashed(), (std::vector<std::string>{"Warehouse", "Ramp3", "Warehouse"}));
}

TEST_F(DriverTest, TapIsTwoFramesOfPressAndRelease) {
    ASSERT_EQ(Run(kOverview), 0) << err.str();
    const auto before = scene->clock().frameCount();
    ASSERT_EQ(Run("tap Warehouse\n"), 0) << err.str();
    EXPECT_EQ(scene->clock().frameCount() - before, 2u);
}

TEST_F(DriverTest, ATapWhileAPopupIsOpenDoesNotReachTheYardBehindIt) {
    ASSERT_EQ(Run(std::string(kOverview) + kOpenSettings + "tap Warehouse\n"), 0) << err.str();
    EXPECT_TRUE(Flashed().empty());
}

TEST_F(DriverTest, TheWheelZoomsAndADragPansTheCamera) {
    ASSERT_EQ(Run("wait 3\nstate\nscroll 2\nstate\n"), 0) << err.str();
    auto s = States();
    ASSERT_EQ(s.size(), 2u);
    // Two notches of the wheel away from the player zoom in by TouchZoomSpeed x 25 each.
    EXPECT_NEAR(s[0]["camera"]["size"].get<double>() - s[1]["camera"]["size"].get<double>(), 1.0, 1e-3);

    const double x0 = s[1]["camera"]["x"].get<double>();
    // The finger moves right, so the yard follows it and the camera goes left.
    ASSERT_EQ(Run("drag 900 500 1100 500\nstate\n"), 0) << err.str();
    EXPECT_LT(States().at(0)["camera"]["x"].get<double>(), x0 - 0.5);
    EXPECT_TRUE(Flashed().empty()) << "a drag is not a tap";
}

TEST_F(DriverTest, TheStatusBarIsAPanelItsButtonsOpenTheirPopups) {
    ASSERT_EQ(Run("click StatusBar ButtonSettings\nstate\nclick Settings ButtonClose\n"
                  "click StatusBar ButtonMoney\nclick StatusBar ButtonEnergy\nstate\n"),
              0)
        << err.str();
    auto s = States();
    ASSERT_EQ(s.size(), 2u);
    ASSERT_EQ(s[0]["popups"].size(), 1u);
    EXPECT_EQ(s[0]["popups"][0]["type"], "Settings");
    // The exchange stays open under the energy offers; the panel is never listed as a popup.
    ASSERT_EQ(s[1]["popups"].size(), 2u);
    EXPECT_EQ(s[1]["popups"][0]["type"], "ConvertDiamonds");
    EXPECT_EQ(s[1]["popups"][1]["type"], "NotEnoughEnergy");
}

TEST_F(DriverTest, WidgetsChangeThroughTheirEventsAndTheGameFollows) {
    ASSERT_EQ(Run(std::string(kOpenSettings) +
                  "toggle Settings musicToggle off\n"
                  "toggle Settings musicToggle off\n" // already off: nothing to do
                  "toggle Settings musicToggle on\n"
                  "slide Settings volumeSlider 0.25\n"
                  "select Settings LanguageDropdown 2\n"
                  "state\n"),
              0)
        << err.str();
    auto s = States().at(0);
    EXPECT_EQ(s["language"], "ro");
    EXPECT_EQ(s["popups"][0]["labels"]["LanguageDropdown/Label"], "Romana");
    // The slider is a linear gain; the mixer speaks decibels.
    float db = 0;
    ASSERT_TRUE(Audio::of(*scene)->mixer().getFloat(AudioMixer::kMusicVolume, db));
    EXPECT_NEAR(db, -12.04f, 0.01f);
    EXPECT_TRUE(PlayerData::instance()->musicEnabled);
}

TEST_F(DriverTest, ClickClosesThePopup) {
    ASSERT_EQ(Run(std::string(kOpenSettings) + "click Settings ButtonClose\nstate\n"), 0) << err.str();
    EXPECT_TRUE(States().at(0)["popups"].empty());
}

TEST_F(DriverTest, StateHasTheCameraAndTheKeysFeaturesAdd) {
    driver->addStateProvider("bids", [] { return nlohmann::ordered_json(3); });
    int level = driver->addStateProvider("crates", [] { return nlohmann::ordered_json(7); });
    // Adding a key again replaces its provider and keeps its place.
    driver->addStateProvider("bids", [] { return nlohmann::ordered_json(99); });
    driver->removeStateProvider(level);

    auto full = driver->state();
    std::vector<std::string> keys;
    for (auto& [k, v] : full.items())
        keys.push_back(k);
    // The common keys lead in their fixed order, whenever the features that follow woke; a key
    // added by a script's host comes after the features' own.
    const std::vector<std::string> lead{"company",  "money",         "diamonds",  "energy",    "maxEnergy",
                                        "level",    "points",        "lastLogin", "statusBar", "tutorialStep",
                                        "language", "tutorialShown", "popups",    "camera",    "flashed"};
    ASSERT_GT(keys.size(), lead.size());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + std::ptrdiff_t(lead.size())), lead);
    EXPECT_EQ(keys.back(), "bids");
    for (const char* feature :
         {"ramps", "deliveryTimer", "truck", "warehouse", "sellParts", "press", "notifications"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), feature), 1) << feature;
    EXPECT_EQ(full["bids"], 99);

    Camera2D* cam = Camera2D::main(*scene);
    ASSERT_TRUE(cam);
    EXPECT_NEAR(full["camera"]["size"].get<double>(), double(cam->orthographicSize), 1e-4);
    EXPECT_NEAR(full["camera"]["x"].get<double>(), cam->transform().position().x, 1e-4);
}

TEST_F(DriverTest, StateReportsTheScreenRectanglesItIsAskedFor) {
    ASSERT_EQ(Run(std::string(kOverview) + kOpenSettings +
                  "state with Warehouse Settings/ButtonClose Settings/Panel screen Nowhere Settings/Nothing\n"
                  "click Settings ButtonClose\nstate\n"),
              0)
        << err.str();
    const auto states = States();
    ASSERT_EQ(states.size(), 2u);
    const nlohmann::json& rects = states[0]["rects"];
    const auto rect = [&](const char* name) {
        const nlohmann::json& r = rects.at(name);
        return Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
    };
    EXPECT_EQ(rect("screen"), (Rect{0, 0, 1920, 1080}));
    // A world object is where its collider shows: the warehouse's centre is where a tap lands.
    Camera2D* cam = Camera2D::main(*scene);
    GameObject* warehouse = scene->find("Warehouse");
    ASSERT_TRUE(cam && warehouse);
    const Vec2 centre =
        cam->worldToScreen(Vec3(warehouse->getComponent<BoxCollider2D>()->worldBounds().center()));
    EXPECT_NEAR(rect("Warehouse").center().x, centre.x, 1.0);
    EXPECT_NEAR(rect("Warehouse").center().y, centre.y, 1.0);
    // A widget is found by its popup and path; the close button sits on its panel.
    const Rect close = rect("Settings/ButtonClose"), panel = rect("Settings/Panel");
    EXPECT_GT(close.w, 0);
    EXPECT_EQ(panel.intersect(close), close);
    // What is not there to be seen is null, and the line without names has no rectangles.
    EXPECT_TRUE(rects.at("Nowhere").is_null());
    EXPECT_TRUE(rects.at("Settings/Nothing").is_null());
    EXPECT_FALSE(states[1].contains("rects"));
}

TEST_F(DriverTest, AFeatureAddsItsKeyThroughTheSceneAndItGoesWithItsOwner) {
    // A part of the game that knows nothing of the driver, only of the scene.
    GameObject* shed = scene->createObject("Shed");
    driver::StateKeys::of(*scene).add(
        "crates", [] { return nlohmann::ordered_json(12); }, shed);
    EXPECT_EQ(driver->state()["crates"], 12);
    scene->destroy(shed);
    runner->runFrames(1);
    EXPECT_FALSE(driver->state().contains("crates"));
    EXPECT_TRUE(driver->state().contains("popups"));
}

TEST_F(DriverTest, TheDriverTakesItsKeysAwayWhenItGoes) {
    driver.reset();
    std::vector<std::string> left;
    driver::StateKeys::of(*scene).forEach([&](const std::string& key, const auto&) { left.push_back(key); });
    EXPECT_EQ(std::count(left.begin(), left.end(), "popups"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "camera"), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), "money"), 1) << "the game's own keys stay";
}

TEST_F(DriverTest, WaitRunsGameTimeAndMovesTheWallClock) {
    const double t0 = scene->clock().time();
    ASSERT_EQ(Run("wait 2.5\n"), 0) << err.str();
    EXPECT_NEAR(scene->clock().time() - t0, 2.5, 1e-3);
    EXPECT_EQ(WallClock::format(WallClock::now()).substr(0, 19), "2024/05/01 08:00:02");
}

TEST_F(DriverTest, ScreenshotWritesAPngOfTheAskedSize) {
    test::TempDir dir;
    const auto path = (dir / "yard.png").string();
    ASSERT_EQ(Run("screenshot " + path + " 320 180\n"), 0) << err.str();
    std::ifstream png(path, std::ios::binary);
    ASSERT_TRUE(png);
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), 24);
    EXPECT_EQ(header[1], 'P');
    EXPECT_EQ((header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19]), 320);
    EXPECT_EQ((header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23]), 180);

    EXPECT_EQ(Run("screenshot " + (dir / "no/such/folder/x.png").string() + "\n"), 1);
    EXPECT_NE(err.str().find("script:1: screenshot failed: "), std::string::npos) << err.str();
}

TEST_F(DriverTest, QuitEndsTheScriptThere) {
    ASSERT_EQ(Run("state\nquit\nstate\n"), 0);
    EXPECT_EQ(States().size(), 1u);
}

TEST_F(DriverTest, TheGameAskingToQuitEndsTheScript) {
    // The settings popup's quit button, as the player would leave.
    ASSERT_EQ(Run(std::string(kOpenSettings) + "click Settings ButtonCloseGame\nwait 1\nstate\n"), 0)
        << err.str();
    EXPECT_TRUE(States().empty());
    EXPECT_TRUE(driver->quitRequested());
}

TEST_F(DriverTest, ErrorsStopTheScriptWithTheLineNumber) {
    struct Case {
        std::string script;
        std::string error;
    };
    const std::string open = kOpenSettings;
    const Case cases[] = {
        {"state\n\n# comment\nfly away\n", "script:4: unknown command 'fly'"},
        {"tap Nothing\n", "script:1: no object 'Nothing' in the scene"},
        {"tap \"Main Camera\"\n",
         "script:1: object 'Main Camera' cannot be tapped: it has no enabled collider"},
        {"click Ramp ButtonClose\n", "script:1: no open popup 'Ramp'"},
        {"click Sample ButtonClose\n", "script:1: no open popup 'Sample'"},
        {open + "click Settings ButtonStartDetaching\n",
         "script:2: no button 'ButtonStartDetaching' in popup 'Settings'"},
        {"click StatusBar ButtonNothing\n", "script:1: no button 'ButtonNothing' in popup 'StatusBar'"},
        // No advertisement has loaded yet: the watch button cannot be used.
        {"click StatusBar ButtonMoney\nclick ConvertDiamonds WatchRewardButton\n",
         "script:2: button 'WatchRewardButton' in popup 'ConvertDiamonds' is not interactable"},
        // With the main sound off the music cannot be switched.
        {open + "toggle Settings mainSoundToggle off\ntoggle Settings musicToggle off\n",
         "script:3: toggle 'musicToggle' in popup 'Settings' is not interactable"},
        {open + "click Settings LabelTitle\n",
         "script:2: button 'LabelTitle' in popup 'Settings' is not a button"},
        {open + "toggle Settings volumeSlider on\n",
         "script:2: toggle 'volumeSlider' in popup 'Settings' is not a toggle"},
        {open + "slide Settings volumeSlider 1.5\n",
         "script:2: slider 'volumeSlider' in popup 'Settings' cannot go to 1.5: its range is 0.0001 to 1"},
        {open + "select Settings LanguageDropdown 11\n",
         "script:2: dropdown 'LanguageDropdown' in popup 'Settings' has 11 options, so no index 11"},
        {open + "select Settings musicToggle 1\n",
         "script:2: dropdown 'musicToggle' in popup 'Settings' is not a dropdown"},
        {"wait -2\n", "script:1: cannot wait a negative time '-2'"},
        {"wait 1.5x\n", "script:1: seconds '1.5x' is not a number"},
        {"slide Settings volumeSlider lots\n", "script:1: value 'lots' is not a number"},
        {"select Settings LanguageDropdown -1\n", "script:1: index '-1' is not a whole number of 0 or more"},
        {"scroll 500\n", "script:1: scroll of 500 notches is more than 100"},
        {"drag 10 10 5000 10\n", "script:1: drag from (10, 10) to (5000, 10) leaves the screen of 1920x1080"},
        {"drag 10 10 20\n", "script:1: usage: drag X1 Y1 X2 Y2"},
    };
    for (const auto& c : cases) {
        // Each case starts with nothing open and the sound on.
        if (PopupsManager* p = PopupsManager::instance())
            p->CloseAll();
        PlayerData::instance()->soundOn = true;
        runner->runFrames(1);
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.error + "\n") << c.script;
    }
}

TEST_F(DriverTest, AHiddenButtonCannotBeClicked) {
    ASSERT_EQ(Run(kOpenSettings), 0) << err.str();
    GameObject* button = scene->find("ButtonDeleteAnalyticsData");
    ASSERT_TRUE(button);
    button->setActive(false);
    EXPECT_EQ(Run("click Settings ButtonDeleteAnalyticsData\n"), 1);
    EXPECT_EQ(err.str(), "script:1: button 'ButtonDeleteAnalyticsData' in popup 'Settings' is hidden\n");
}

TEST_F(DriverTest, AnObjectOffScreenCannotBeTapped) {
    // The opening move ends zoomed in on the yard's centre; the water tower is outside the view.
    ASSERT_EQ(Run("wait 3\n"), 0);
    EXPECT_EQ(Run("tap WaterTower\n"), 1);
    EXPECT_NE(err.str().find("script:1: object 'WaterTower' is off screen at ("), std::string::npos)
        << err.str();
}

TEST_F(DriverTest, AFileIsCheckedWholeBeforeItRunsStandardInputLineByLine) {
    EXPECT_EQ(Run("state\nwait 1\nbogus\n", true), 1);
    EXPECT_TRUE(States().empty()) << "nothing may run before the mistake on line 3";
    EXPECT_EQ(err.str(), "script:3: unknown command 'bogus'\n");

    EXPECT_EQ(Run("state\nbogus\nstate\n", false), 1);
    EXPECT_EQ(States().size(), 1u);
    EXPECT_EQ(err.str(), "script:2: unknown command 'bogus'\n");
}

TEST_F(DriverTest, RowsWithTheSameNamesGetDistinctKeys) {
    ASSERT_EQ(Run(kOpenSettings), 0);
    GameObject* rows = scene->find("Rows");
    ASSERT_TRUE(rows);
    for (const char* text : {"first", "second"})
        ui::Builder(ui::Builder(rows, "Row"), "LabelName").label(text);
    auto labels = driver->state()["popups"][0]["labels"];
    EXPECT_EQ(labels["Row/LabelName#1"], "first");
    EXPECT_EQ(labels["Row/LabelName#2"], "second");
    EXPECT_EQ(labels["MusicRow/Caption"], "Music");
}

TEST_F(DriverTest, APanelWhoseObjectIsGoneIsNoLongerFound) {
    GameObject* extra = ui::Builder(scene->find("CanvasUI"), "Toolbox").stretch().get();
    int presses = 0;
    ui::Builder(extra, "ButtonHammer").place(ui::Align::MiddleCenter, 200, 100).image().button([&] {
        ++presses;
    });
    driver->addPanel("Toolbox", extra);
    runner->runFrames(1);
    EXPECT_EQ(Run("click Toolbox ButtonHammer\n"), 0) << err.str();
    EXPECT_EQ(presses, 1);
    scene->destroy(extra);
    runner->runFrames(1);
    EXPECT_EQ(Run("click Toolbox ButtonHammer\n"), 1);
    EXPECT_EQ(err.str(), "script:1: no open popup 'Toolbox'\n");
}

// A list of rows that share their names, as the late game's popups are: a panel on the
// interface canvas, reached as "Scanners", whose scroll list holds three rows, each with a title
// and a LearnButton that records which row it belongs to.
class DriverRowsTest : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        panel = ui::Builder(scene->find("CanvasUI"), "Scanners").stretch().get();
        ui::Builder list(panel, "RepairList");
        list.place(ui::Align::MiddleCenter, 800, 600).scrollList(10);
        for (int i = 1; i <= 3; ++i) {
            GameObject* row = ui::Builder(list.content(), "Row").layout(-1, 120).get();
            ui::Builder(row, "Title")
                .place(ui::Align::MiddleLeft, 400, 100)
                .label(fmt::format("<b>Scanner</b> {}", i));
            ui::Builder(row, "LearnButton").place(ui::Align::MiddleRight, 200, 100).image().button([this, i] {
                learned.push_back(i);
            });
        }
        driver->addPanel("Scanners", panel);
        runner->runFrames(1);
    }
    GameObject* panel = nullptr;
    std::vector<int> learned;
};

TEST_F(DriverRowsTest, APathNamesARowByItsPlaceOrByTheTextItShows) {
    struct Case {
        std::string object;
        int row;
    };
    const Case cases[] = {
        {"RepairList/2/LearnButton", 2},
        {"RepairList/3/LearnButton", 3},
        {"RepairList/1/LearnButton", 1},
        // The text as shown, markup left out, or as written.
        {"\"RepairList/[Scanner 3]/LearnButton\"", 3},
        {"RepairList/[Scanner 2]/LearnButton", 2},
        {"\"RepairList/[<b>Scanner</b> 1]/LearnButton\"", 1},
        // A plain name is the first one the player can press.
        {"LearnButton", 1},
    };
    for (const auto& c : cases) {
        learned.clear();
        ASSERT_EQ(Run("click Scanners " + c.object + "\n"), 0) << c.object << ": " << err.str();
        EXPECT_EQ(learned, std::vector<int>{c.row}) << c.object;
    }
}

TEST_F(DriverRowsTest, HiddenRowsAreNotCountedAndAPlainNameSkipsThem) {
    GameObject* content = scene->find("RepairList")->findDeep("Content");
    ASSERT_TRUE(content);
    content->child(0)->setActive(false);
    runner->runFrames(1);
    // The player sees two rows now: Scanner 2 and Scanner 3.
    ASSERT_EQ(Run("click Scanners RepairList/1/LearnButton\nclick Scanners LearnButton\n"), 0) << err.str();
    EXPECT_EQ(learned, (std::vector<int>{2, 2}));
    EXPECT_EQ(Run("click Scanners RepairList/[Scanner 1]/LearnButton\n"), 1);
    EXPECT_EQ(err.str(), "script:1: no button 'RepairList/[Scanner 1]/LearnButton' in popup 'Scanners': "
                         "no row of 'RepairList' shows 'Scanner 1'\n");
}

TEST_F(DriverRowsTest, APlainNamePrefersTheButtonThatCanBePressed) {
    GameObject* content = scene->find("RepairList")->findDeep("Content");
    content->child(0)->findDeep("LearnButton")->getComponent<ui::Button>()->setInteractable(false);
    runner->runFrames(1);
    ASSERT_EQ(Run("click Scanners LearnButton\n"), 0) << err.str();
    EXPECT_EQ(learned, std::vector<int>{2});
    // Named by its row, the first one is still reached, and refuses as before.
    EXPECT_EQ(Run("click Scanners RepairList/1/LearnButton\n"), 1);
    EXPECT_EQ(err.str(),
              "script:1: button 'RepairList/1/LearnButton' in popup 'Scanners' is not interactable\n");
}

TEST_F(DriverRowsTest, APathThatFindsNothingSaysWhichStep) {
    struct Case {
        std::string object;
        std::string error;
    };
    const Case cases[] = {
        {"RepairList/4/LearnButton", "'RepairList' shows 3 rows, so no row 4"},
        {"RepairList/2/SellButton", "'RepairList/2' holds no 'SellButton'"},
        {"ShowroomList/1/LearnButton", "nothing is named 'ShowroomList'"},
        {"RepairList/[Scanner 9]/LearnButton", "no row of 'RepairList' shows 'Scanner 9'"},
        {"RepairList/2/Title/1", "'RepairList/2/Title' shows 0 rows, so no row 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run("click Scanners " + c.object + "\n"), 1) << c.object;
        EXPECT_EQ(err.str(), "script:1: no button '" + c.object + "' in popup 'Scanners': " + c.error + "\n");
    }
    EXPECT_TRUE(learned.empty());
}

TEST_F(DriverTest, APlainNameSkipsAHiddenFirstObjectOfThatName) {
    GameObject* extra = ui::Builder(scene->find("CanvasUI"), "Toolbox").stretch().get();
    int hidden = 0, shown = 0;
    ui::Builder(extra, "ButtonHammer").place(ui::Align::MiddleLeft, 200, 100).image().button([&] {
        ++hidden;
    });
    ui::Builder(extra, "ButtonHammer").place(ui::Align::MiddleRight, 200, 100).image().button([&] {
        ++shown;
    });
    extra->child(0)->setActive(false);
    driver->addPanel("Toolbox", extra);
    runner->runFrames(1);
    ASSERT_EQ(Run("click Toolbox ButtonHammer\n"), 0) << err.str();
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    // With every one of them hidden, the line is the one it always was.
    extra->child(1)->setActive(false);
    EXPECT_EQ(Run("click Toolbox ButtonHammer\n"), 1);
    EXPECT_EQ(err.str(), "script:1: button 'ButtonHammer' in popup 'Toolbox' is hidden\n");
}

// A press-and-hold stepper: the button follows the finger down and up.
class DriverHoldTest : public DriverTest {
  protected:
    void SetUp() override {
        DriverTest::SetUp();
        panel = ui::Builder(scene->find("CanvasUI"), "Stepper").stretch().get();
        auto* button = ui::Builder(panel, "ButtonMore")
                           .place(ui::Align::MiddleCenter, 200, 100)
                           .image()
                           .button([this] { events.push_back("click"); })
                           .label("+")
                           .component<ui::Button>();
        button->onPointerDown.add([this] {
            events.push_back("down");
            downAt = scene->clock().time();
        });
        button->onPointerUp.add([this] {
            events.push_back("up");
            upAt = scene->clock().time();
        });
        driver->addPanel("Stepper", panel);
        runner->runFrames(1);
    }
    GameObject* panel = nullptr;
    std::vector<std::string> events;
    double downAt = -1, upAt = -1;
};

TEST_F(DriverHoldTest, HoldKeepsTheButtonDownForTheGameTimeAsked) {
    const auto frames = scene->clock().frameCount();
    ASSERT_EQ(Run("hold Stepper ButtonMore 1.5\n"), 0) << err.str();
    // Lifted where it went down: the release clicks, as a player's does.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_NEAR(upAt - downAt, 1.5, 1.0 / 60 + 1e-6);
    // The held frames, then the one in which the finger comes up.
    EXPECT_EQ(scene->clock().frameCount() - frames, 90u + 1u);
}

TEST_F(DriverHoldTest, HoldStopsOnWhatAFingerCouldNotPress) {
    ui::Builder(panel, "LabelCount").place(ui::Align::UpperCenter, 200, 100).label("0");
    struct Case {
        std::string script;
        std::string error;
    };
    const Case cases[] = {
        {"hold Stepper LabelCount 1\n", "script:1: button 'LabelCount' in popup 'Stepper' is not a button"},
        {"hold Stepper ButtonLess 1\n", "script:1: no button 'ButtonLess' in popup 'Stepper'"},
        {"hold Stepper ButtonMore 0\n", "script:1: a hold lasts more than 0 seconds, not '0'"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_EQ(err.str(), c.error + "\n") << c.script;
    }
    // Something drawn over the button takes the finger instead.
    ui::Builder(panel, "Cover").place(ui::Align::MiddleCenter, 400, 300).image();
    runner->runFrames(1);
    EXPECT_EQ(Run("hold Stepper ButtonMore 1\n"), 1);
    EXPECT_EQ(err.str(), "script:1: button 'ButtonMore' in popup 'Stepper' is covered by 'Cover'\n");
    EXPECT_TRUE(events.empty());
}

} // namespace

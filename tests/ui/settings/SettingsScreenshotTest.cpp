// The settings and age-consent popups drawn headless over an empty yard with the game's own
// translation table, the way the player sees them. The pictures are checked for the house look
// where it matters: the switches lit yellow when on, dimmed when they cannot be used.
//
// To keep the pictures:
//   RUSTMERE_SCREENSHOT_DIR=/tmp build/tests/test_ui_settings --gtest_filter='SettingsScreenshot*'
#include "core/PlayerData.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/Picture.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/PopupController_AgeConsent.h"
#include "ui/settings/PopupController_Settings.h"
#include "ui/settings/SettingsPopups.h"
#include "ui/skin/Palette.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace rm::test {
namespace {

bool yellow(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 120;
}
bool white(Rgb c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool rust(Rgb c) {
    return c.r > 150 && c.g > 60 && c.g < 140 && c.b < 90;
}

// The centre of a widget in picture pixels (top-left origin) at 1920 x 1080.
std::pair<int, int> CentreOf(GameObject* o) {
    const Rect r = o->getComponent<ui::RectTransform>()->rect();
    return {static_cast<int>(r.x + r.w / 2), static_cast<int>(1080 - (r.y + r.h / 2))};
}

// An empty yard on the headless platform, its clock at noon on 6 May 2024, with the popup hub
// and this folder's templates, one frame run.
struct Yard {
    static HeadlessRunner::Options options() {
        HeadlessRunner::Options o;
        o.assetsDir = RUSTMERE_ASSETS_DIR;
        o.start = LocalDateTime{2024, 5, 6, 12, 0, 0};
        return o;
    }
    Yard() : runner(scene, 60, options()), events(scene) {
        Theme::of(scene) = skin::kHouseTheme; // as the game's assembly sets it
        scene.createObject("Main Camera")->addComponent<Camera2D>();
        ui::Builder::canvas(scene, "CanvasUI");
        popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
        RegisterSettingsPopups(*popups);
        runner.runFrames(1);
    }
    Scene scene;
    HeadlessRunner runner;
    ui::EventSystem events;
    PopupsManager* popups = nullptr;
};

class SettingsScreenshot : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        PlayerData::Create(data.path());
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        savedPaths_ = Paths::current();
        Paths paths = savedPaths_;
        paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
        Paths::setCurrent(paths);
        LocalisationSystem::Reset();
        LocalisationSystem::Init();
    }
    void TearDown() override {
        LocalisationSystem::Reset();
        Paths::setCurrent(savedPaths_);
        PlayerData::Release();
    }
    std::filesystem::path Out(const char* name) const {
        const char* dir = std::getenv("RUSTMERE_SCREENSHOT_DIR");
        return (dir && *dir ? std::filesystem::path(dir) : data.path()) / name;
    }
    TempDir data;
    Paths savedPaths_;
};

TEST_F(SettingsScreenshot, SettingsPopupLooksFinished) {
    PlayerData::instance()->SetMusicEnabled(false); // one switch off, the slider dimmed with it
    PlayerData::instance()->SetMusicVolume(0.65f);
    Yard yard;
    HeadlessRunner& runner = yard.runner;

    GameObject* root = OpenSettings();
    ASSERT_NE(root, nullptr);
    runner.runFor(0.5);
    auto* c = root->getComponent<PopupController_Settings>();
    c->LabelFirebaseID->setText("Firebase Installation ID: 3f1c9a7e-52b4-4c1d-9e0a-7b6d2c8f1a40");
    runner.runFrames(1);

    const auto file = Out("popup_settings.png");
    ASSERT_EQ(runner.screenshot(file, 1920, 1080), "");
    Picture pic(file);
    ASSERT_TRUE(pic.ok()) << IMG_GetError();
    const auto [mx, my] = CentreOf(&c->mainSoundToggle->gameObject());
    const auto [ux, uy] = CentreOf(&c->musicToggle->gameObject());
    EXPECT_TRUE(yellow(pic.at(mx - 20, my))) << "the main sound switch is lit";
    EXPECT_FALSE(yellow(pic.at(ux - 20, uy))) << "the music switch is off";
    EXPECT_TRUE(rust(pic.at(560, 1080 / 2 - 920 / 2 + 50))) << "rust title bar";
    EXPECT_TRUE(white(pic.at(ux - 35, uy))) << "an off switch has its knob on the left";
    EXPECT_FALSE(white(pic.at(ux + 35, uy))) << "and not on the right";
    const auto [sx, sy] = CentreOf(&c->volumeSlider->gameObject());
    EXPECT_FALSE(yellow(pic.at(sx - 100, sy))) << "the slider is dimmed while the music is off";
}

TEST_F(SettingsScreenshot, AgeConsentPopupLooksFinished) {
    Yard yard;
    HeadlessRunner& runner = yard.runner;

    GameObject* root = OpenAgeConsent();
    ASSERT_NE(root, nullptr);
    runner.runFor(0.5);
    auto* c = root->getComponent<PopupController_AgeConsent>();
    c->OnClickOK(); // 1 January of this year: refused, the prompt red
    runner.runFrames(1);

    const auto file = Out("popup_age_consent.png");
    ASSERT_EQ(runner.screenshot(file, 1920, 1080), "");
    Picture pic(file);
    ASSERT_TRUE(pic.ok()) << IMG_GetError();
    const auto [bx, by] = CentreOf(&c->ButtonOK->gameObject());
    EXPECT_TRUE(yellow(pic.at(bx - 100, by))) << "yellow OK";
}

} // namespace
} // namespace rm::test

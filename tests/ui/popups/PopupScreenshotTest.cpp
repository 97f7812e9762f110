// The general-message popup drawn headless over an empty yard, the way the player sees it: the
// picture must show the house look (dimmed yard, steel panel, rust title bar, yellow OK).
//
// The picture in docs/ comes from this test:
//   RUSTMERE_SCREENSHOT_DIR=docs build/tests/test_ui_popups --gtest_filter='PopupScreenshot*'
#include "core/PlayerData.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "support/Picture.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/Palette.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace rm::test {
namespace {

bool dark(Rgb c) {
    return c.r < 0x2B && c.g < 0x2F && c.b < 0x33;
} // darker than the asphalt itself
bool steel(Rgb c) {
    return c.b >= c.r && c.r > 0x28 && c.r < 0x70 && c.b < 0x90;
}
bool rust(Rgb c) {
    return c.r > 150 && c.g > 60 && c.g < 140 && c.b < 90;
}
bool yellow(Rgb c) {
    return c.r > 200 && c.g > 150 && c.b < 120;
}

TEST(PopupScreenshotTest, GeneralMessageShowsTheHouseLook) {
    TempDir data;
    PlayerData::Release();
    PlayerData::Create(data.path());
    SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
    LocalisationSystem::Reset();
    LocalisationSystem::SetResourceFile(std::filesystem::path(RUSTMERE_ASSETS_DIR) / "localisation.csv");
    Scene scene;
    Theme::of(scene) = skin::kHouseTheme; // as the game's assembly sets it
    {
        HeadlessRunner::Options o;
        o.assetsDir = RUSTMERE_ASSETS_DIR;
        HeadlessRunner runner(scene, 60, o);
        ui::EventSystem events(scene);
        scene.createObject("Main Camera")->addComponent<Camera2D>();
        ui::Builder::canvas(scene, "CanvasUI");
        auto* popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
        runner.runFrames(1);

        ASSERT_NE(
            popups->OpenGeneralMessage("This ramp is still taking a vehicle apart.\nCollect its parts first, "
                                       "then move the next one up.",
                                       "Ramp busy"),
            nullptr);
        runner.runFor(0.5); // past the pop-in

        const char* dir = std::getenv("RUSTMERE_SCREENSHOT_DIR");
        const std::filesystem::path file =
            (dir && *dir ? std::filesystem::path(dir) : data.path()) / "popup_general_message.png";
        // Full size: the layout's units are the picture's pixels.
        ASSERT_EQ(runner.screenshot(file, 1920, 1080), "");

        Picture pic(file);
        ASSERT_TRUE(pic.ok()) << IMG_GetError();
        ASSERT_EQ(pic.width(), 1920);
        ASSERT_EQ(pic.height(), 1080);
        // The panel is 1040 x 600, centred: x 440..1480, y 240..840 from the top.
        EXPECT_TRUE(dark(pic.at(40, 40))) << "the yard behind the popup is dimmed";
        EXPECT_TRUE(dark(pic.at(1880, 1040)));
        EXPECT_TRUE(steel(pic.at(470, 600))) << "steel panel";
        EXPECT_TRUE(rust(pic.at(500, 300))) << "rust title bar";
        EXPECT_TRUE(rust(pic.at(1416, 276))) << "close button at the top right";
        EXPECT_TRUE(yellow(pic.at(830, 730))) << "yellow OK button";
    }
    PlayerData::Release();
    LocalisationSystem::Reset();
}

} // namespace
} // namespace rm::test

// The desktop's advertisement card drawn headless over a popup, the way the player sees it:
// it covers everything, the countdown in the middle and the close button in the corner.
//
//   RUSTMERE_SCREENSHOT_DIR=/tmp build/tests/test_services_desktop --gtest_filter='DesktopAdCardScreenshot*'
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Builder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/desktop/DesktopAdCard.h"
#include "support/TestSupport.h"
#include "ui/skin/Palette.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace rm::test {
namespace {

TEST(DesktopAdCardScreenshot, CoversTheGameWithItsCountdown) {
    TempDir data;
    SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
    Scene scene;
    Theme::of(scene) = skin::kHouseTheme; // as the game's assembly sets it
    HeadlessRunner::Options o;
    o.assetsDir = RUSTMERE_ASSETS_DIR;
    HeadlessRunner runner(scene, 60, o);
    ui::EventSystem events(scene);
    scene.createObject("Main Camera")->addComponent<Camera2D>();
    // Something bright underneath that must not show through.
    ui::Builder::canvas(scene, "CanvasUI");
    ui::Builder(scene.find("CanvasUI"), "Yellow").stretch().panel(Color::rgb(0xF2C230));
    runner.runFrames(1);

    bool finished = false;
    DesktopAdCard* card = DesktopAdCard::open(scene, true, 5, [&](bool) { finished = true; });
    runner.runFor(1.2);
    EXPECT_EQ(card->LabelCountdown->text(), "Reward in 4");

    const char* dir = std::getenv("RUSTMERE_SCREENSHOT_DIR");
    const auto file = (dir && *dir ? std::filesystem::path(dir) : data.path()) / "desktop_ad_card.png";
    ASSERT_EQ(runner.screenshot(file, 1920, 1080), "");
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* pic = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* p = static_cast<const Uint8*>(pic->pixels) + 20 * pic->pitch + 20 * 4;
    EXPECT_LT(p[0], 0x40) << "the yellow underneath is covered";
    EXPECT_LT(p[1], 0x40);
    SDL_FreeSurface(pic);
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace rm::test

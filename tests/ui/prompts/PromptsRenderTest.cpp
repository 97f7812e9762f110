// The prompts and a tutorial page drawn headlessly from their real templates: the shortfall
// line reaches the picture in its red, and a page docks at the edge its step asks for. Set
// RUSTMERE_SHOTS_DIR to keep the pictures there and look at them.
#include "platform/headless/HeadlessRunner.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughEnergy.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PopupController_ReviewApp.h"
#include "ui/prompts/PopupController_UpdateGame.h"
#include "ui/prompts/PromptsFixture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class PromptsRender : public PromptsFixture {
  protected:
    void SetUp() override {
        PromptsFixture::SetUp();
        HeadlessRunner::Options options;
        options.assetsDir = RUSTMERE_ASSETS_DIR;
        runner = std::make_unique<HeadlessRunner>(*scene, 60, options);
    }
    void TearDown() override {
        runner.reset();
        PromptsFixture::TearDown();
    }

    // Draws the frame (after the popups' pop-in has played) and reads it back.
    SDL_Surface* Shot(const std::string& name) {
        runner->runFor(0.5);
        const char* keep = std::getenv("RUSTMERE_SHOTS_DIR");
        const std::filesystem::path file = (keep && *keep ? std::filesystem::path(keep) : dir.path()) / name;
        const std::string error = runner->screenshot(file, 1920, 1080);
        EXPECT_EQ(error, "");
        SDL_Surface* png = error.empty() ? IMG_Load(file.c_str()) : nullptr;
        SDL_Surface* rgba = png ? SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        SDL_FreeSurface(png);
        return rgba;
    }
    static SDL_Color Pixel(SDL_Surface* s, int x, int y) {
        const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
    // Pixels of a rectangle close to a colour.
    static int Count(SDL_Surface* s, SDL_Rect r, SDL_Color c) {
        int n = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                SDL_Color p = Pixel(s, x, y);
                n += std::abs(p.r - c.r) < 24 && std::abs(p.g - c.g) < 24 && std::abs(p.b - c.b) < 24;
            }
        return n;
    }
    // The empty screen behind the popups (nothing of the yard in this scene).
    static bool Background(SDL_Color c) {
        return std::abs(c.r - 0x2B) < 6 && std::abs(c.g - 0x2F) < 6 && std::abs(c.b - 0x33) < 6;
    }

    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(PromptsRender, TheShortfallIsDrawnInItsColours) {
    ASSERT_NE(OpenNotEnoughMoney(12.5, 20), nullptr);
    SDL_Surface* shot = Shot("not_enough_money.png");
    ASSERT_NE(shot, nullptr);
    // The three lines sit in the middle band of the centred panel; the missing line is the
    // lowest of them.
    const SDL_Rect lines{560, 330, 800, 320};
    EXPECT_GT(Count(shot, lines, {0xFF, 0x15, 0x1E, 255}), 500);
    EXPECT_EQ(Count(shot, lines, {0x02, 0xD6, 0x00, 255}), 0);
    SDL_FreeSurface(shot);

    OpenNotEnoughMoney(30, 20); // nothing missing: green
    shot = Shot("not_enough_money_enough.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_GT(Count(shot, lines, {0x02, 0xD6, 0x00, 255}), 500);
    EXPECT_EQ(Count(shot, lines, {0xFF, 0x15, 0x1E, 255}), 0);
    SDL_FreeSurface(shot);
}

TEST_F(PromptsRender, TutorialPagesDockAtTheirEdge) {
    for (int step : {1, 2, 7, 13}) {
        const bool left = step == 1 || step == 7;
        popups->OpenTutorial(step);
        SDL_Surface* shot = Shot("tutorial_" + std::to_string(step) + ".png");
        ASSERT_NE(shot, nullptr);
        EXPECT_NE(Background(Pixel(shot, 60, 760)), left) << step;
        EXPECT_NE(Background(Pixel(shot, 1860, 760)), !left) << step;
        SDL_FreeSurface(shot);
    }
}

// Each template draws whole: every sprite it names can be drawn (a missing one fails the shot).
TEST_F(PromptsRender, EveryPromptDraws) {
    company().Energy = 20;
    const std::vector<std::pair<const char*, std::function<GameObject*()>>> prompts{
        {"not_enough_diamonds.png", [] { return OpenNotEnoughDiamonds(20); }},
        {"convert_diamonds.png", [] { return OpenConvertDiamonds(); }},
        {"not_enough_energy.png", [] { return OpenNotEnoughEnergy(); }},
        {"review_app.png", [] { return OpenReviewApp(); }},
        {"update_game.png", [] { return OpenUpdateGame(); }},
    };
    for (const auto& [file, open] : prompts) {
        popups->CloseAll();
        popups->CloseTutorial();
        ASSERT_NE(open(), nullptr) << file;
        SDL_Surface* shot = Shot(file);
        EXPECT_NE(shot, nullptr) << file;
        SDL_FreeSurface(shot);
    }
}

} // namespace

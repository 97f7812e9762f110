// The game as one assembly: what it puts in the scene and in which order, what it hands over
// from the settings file, the sound and the first-frame mixer levels, and what a second start
// on the same save or a start-up that cannot use its files leaves behind.
#include "game/GameAssembly.h"

#include "GameFixture.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/dismantling/RandomSource.h"
#include "core/model/Company.h"
#include "core/persistence/DbManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/net/WebRequests.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Theme.h"
#include "game/scene/YardScene.h"
#include "platform/headless/HeadlessAppServices.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/RewardedAds.h"
#include "ui/settings/MixerLevels.h"
#include "ui/settings/PopupController_AgeConsent.h"
#include "ui/settings/PopupController_Settings.h"
#include "ui/skin/Palette.h"
#include "ui/statusbar/EnergyManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace rm;

namespace {

class GameAssemblyTest : public test::GameFixture {};

TEST_F(GameAssemblyTest, TheHubsComeFirstAndTheStatusBarSitsUnderThePopups) {
    ASSERT_EQ(startupError, "");
    ASSERT_TRUE(game->popups());
    ASSERT_TRUE(game->hub());
    // The popup hub is made before the game-state hub, so a stage that opens a popup finds it.
    const auto& roots = scene->roots();
    auto at = [&](const GameObject* o) { return std::find(roots.begin(), roots.end(), o) - roots.begin(); };
    EXPECT_LT(at(&game->popups()->gameObject()), at(&game->hub()->gameObject()));

    // The status bar is the popups' canvas's first child: every popup is drawn over it.
    EnergyManager* bar = game->statusBar();
    ASSERT_TRUE(bar);
    GameObject* canvas = game->yard().canvasUI;
    ASSERT_EQ(bar->gameObject().parent(), canvas);
    ASSERT_TRUE(Run("click StatusBar ButtonSettings\n") == 0) << err.str();
    GameObject* settingsPopup = game->popups()->GetPopup(PopupType::Settings);
    ASSERT_TRUE(settingsPopup);
    EXPECT_EQ(settingsPopup->parent(), canvas);
    EXPECT_LT(bar->gameObject().siblingIndex(), settingsPopup->siblingIndex());
}

TEST_F(GameAssemblyTest, TheSceneWearsTheHouseColours) {
    ASSERT_EQ(startupError, "");
    const Theme& theme = Theme::of(*scene);
    EXPECT_EQ(theme, skin::kHouseTheme);
    EXPECT_EQ(theme.background, Color::rgb(0x2B2F33)); // asphalt
    EXPECT_EQ(theme.surface, Color::rgb(0x3C4A57));    // steel
    EXPECT_EQ(theme.accent, Color::rgb(0xC8642D));     // rust
    EXPECT_EQ(theme.highlight, Color::rgb(0xF2C230));  // caution yellow
    EXPECT_EQ(theme.text, Color::rgb(0xF4F1EA));       // off-white
}

TEST_F(GameAssemblyTest, EveryPopupOfTheFeaturesInTheSceneHasItsTemplate) {
    ASSERT_EQ(startupError, "");
    PopupsManager* popups = game->popups();
    for (PopupType t : {PopupType::GeneralMessage, PopupType::Feedback, PopupType::NotEnoughMoney,
                        PopupType::NotEnoughDiamonds, PopupType::NotEnoughEnergy, PopupType::ConvertDiamonds,
                        PopupType::ReviewApp, PopupType::UpdateGame, PopupType::Tutorial, PopupType::Settings,
                        PopupType::AgeConsent, PopupType::LevelUp})
        EXPECT_TRUE(popups->hasTemplate(t)) << popupTypeName(t);
}

TEST_F(GameAssemblyTest, TheServicesAreOnTheSceneAndTheMusicPlays) {
    ASSERT_EQ(startupError, "");
    EXPECT_TRUE(WebRequests::of(*scene));
    EXPECT_TRUE(scene->service<RewardedAds>()) << "the watch buttons reach the advertising";
    EXPECT_TRUE(PopupController_AgeConsent::StartAdvertising);
    EXPECT_EQ(runner->audio().music(), game::GameAssembly::kMusic);
    EXPECT_TRUE(runner->audio().musicLoops());
    // The first frame's mixer levels come from the saved switches, before any popup was shown.
    float db = 0;
    ASSERT_TRUE(Audio::of(*scene)->mixer().getFloat(AudioMixer::kMusicVolume, db));
    EXPECT_FLOAT_EQ(db, MixerLevels::kFirstFrameMusicDb);
}

TEST_F(GameAssemblyTest, TheGameStateDrawsFromTheRunsSeededSource) {
    ASSERT_EQ(startupError, "");
    ASSERT_TRUE(game->hub()->randomSource);
    // Same seed, same draws: a --seed run repeats its dismantling values and found items.
    Random twin(kSeed);
    random.reseed(kSeed);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(game->hub()->randomSource->range(0, 1000), twin.range(0, 1000));
        EXPECT_EQ(game->hub()->randomSource->range(0.f, 1.f), twin.range(0.f, 1.f));
    }
}

TEST_F(GameAssemblyTest, ALevelRaisedOpensTheLevelUpPopupWithItsSound) {
    ASSERT_EQ(startupError, "");
    runner->audio().clear();
    game->hub()->SetLevelPoints(10000);
    runner->runFrames(1);
    EXPECT_TRUE(game->popups()->IsPopupActive(PopupType::LevelUp));
    EXPECT_EQ(runner->audio().soundsPlayed(), std::vector<std::string>{game::GameAssembly::kLevelUpSound});
}

TEST_F(GameAssemblyTest, TheSettingsFileReachesThePartsThatUseIt) {
    settings.feedbackAddress = "help@rustmere.example";
    settings.analyticsInstallationsUrl = "https://installations.example";
    settings.analyticsProjectId = "123";
    settings.storePage = "https://store.example/rustmere";
    Restart();
    ASSERT_EQ(startupError, "");
    EXPECT_EQ(game->statusBar()->feedbackAddress, "help@rustmere.example");
    EXPECT_EQ(game->popups()->feedbackAddress, "help@rustmere.example");
    EXPECT_EQ(PopupController_Settings::deletionService.url, "https://installations.example");
    EXPECT_EQ(PopupController_Settings::deletionService.projectId, "123");
    EXPECT_EQ(Settings::current().storePage, "https://store.example/rustmere");

    // The feedback button writes the mail through the platform.
    ASSERT_EQ(Run("click StatusBar ButtonSendFeedback\n"), 0) << err.str();
    ASSERT_EQ(runner->appServices().openedUrls().size(), 1u);
    EXPECT_EQ(runner->appServices().openedUrls()[0].rfind("mailto:help@rustmere.example", 0), 0u)
        << runner->appServices().openedUrls()[0];

    // Ended, the game leaves no class-wide hook behind for the next one.
    Stop();
    EXPECT_FALSE(PopupController_AgeConsent::StartAdvertising);
    EXPECT_EQ(PopupController_Settings::deletionService.url, "");
}

TEST_F(GameAssemblyTest, ASecondStartOnTheSameSaveMakesNothingNew) {
    ASSERT_EQ(startupError, "");
    game->hub()->SetMoney(250);
    const auto created = game->hub()->company->Created;
    Restart(LocalDateTime{2024, 5, 1, 8, 0, 30, 0});
    ASSERT_EQ(startupError, "");
    const Company& c = *game->hub()->company;
    EXPECT_EQ(c.CID, 1);
    EXPECT_EQ(c.Money, 750);
    EXPECT_EQ(c.Created, created) << "the company was not made again";
    EXPECT_EQ(PlayerData::instance()->diamonds, 50);
}

TEST_F(GameAssemblyTest, AClockSetBackSinceTheLastRunCreditsNothing) {
    ASSERT_EQ(startupError, "");
    ASSERT_EQ(Run("wait 61\n"), 0);
    const int energy = game->hub()->company->Energy;
    Restart(LocalDateTime{2024, 4, 1, 8, 0, 0, 0});
    ASSERT_EQ(startupError, "");
    EXPECT_EQ(game->hub()->SecondsAway(), 0.0);
    EXPECT_EQ(game->hub()->company->Energy, energy);
    ASSERT_EQ(Run("wait 61\nstate\n"), 0) << err.str();
    EXPECT_EQ(States().at(0)["lastLogin"], "2024/04/01 08:01:00");
}

TEST_F(GameAssemblyTest, AStartUpThatCannotUseItsSaveSaysWhyAndLeavesTheFileAlone) {
    Stop();
    const auto save = data / DbManager::DatabaseName;
    {
        std::ofstream f(save, std::ios::binary | std::ios::trunc);
        f << "not a database";
    }
    Start(kStart);
    EXPECT_NE(startupError.find(save.string()), std::string::npos) << startupError;
    std::string text = test::fileText(save);
    EXPECT_EQ(text, "not a database");
}

} // namespace

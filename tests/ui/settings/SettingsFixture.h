#pragma once
// A started scene for the settings and age-consent popups: the popup hub with their templates,
// the "CanvasUI" canvas, the game-state hub on a fresh data folder, the scene's sound (a mixer
// without a device), application services that only remember, and an analytics backend the
// test answers by hand. Texts come from a small table of our own.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "core/model/Level.h"
#include "engine/audio/Audio.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/headless/HeadlessAppServices.h"
#include "services/TestGameState.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/AnalyticsService.h"
#include "ui/settings/PopupController_AgeConsent.h"
#include "ui/settings/PopupController_Settings.h"
#include "ui/settings/SettingsPopups.h"

#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

namespace rm::test {

// The analytics backend, answered when the test says so.
class FakeAnalytics : public AnalyticsService {
  public:
    // Resetting this to empty makes the identifier request fail.
    std::optional<std::string> id = std::string("fid-123");
    bool available = true;
    bool collection = true;
    int resets = 0;
    int idRequests = 0;

    void checkAndFixDependencies(std::function<void(bool)> done) override {
        // The closure reads the field when it runs, not when the question is asked, so a test can
        // still change the outcome while the answer waits. It holds a pointer to this object,
        // which must therefore outlive the queue.
        answers.push_back([this, done] { done(available); });
    }
    void getInstallationId(std::function<void(std::optional<std::string>)> done) override {
        ++idRequests;
        answers.push_back([this, done] { done(id); });
    }
    void setAnalyticsCollectionEnabled(bool enabled) override { collection = enabled; }
    bool analyticsCollectionEnabled() const override { return collection; }
    void resetAnalyticsData() override { ++resets; }

    // Runs every answer waiting, and those they cause.
    void answerAll() {
        // Each answer leaves the queue before it runs, because its callback may ask something new
        // and append to the same queue. The loop goes on until no follow-up is left.
        while (!answers.empty()) {
            auto f = std::move(answers.front());
            answers.pop_front();
            f();
        }
    }
    std::deque<std::function<void()>> answers;
};

// The settings tests share this fixture; a derived fixture that sets the deletion service must do
// so after this SetUp.
class SettingsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Player data is a single global instance, so one left by an earlier test is dropped
        // before the hub creates its own.
        PlayerData::Release();
        WallClock::simulate(LocalDateTime{2024, 5, 6, 12, 0, 0});
        savedPaths_ = Paths::current();
        // Only the assets folder changes in this copy; the untouched original is kept for
        // TearDown.
        Paths paths = savedPaths_;
        paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
        Paths::setCurrent(paths);
        savedDeletion_ = PopupController_Settings::deletionService;
        PopupController_Settings::deletionService = {};
        PopupController_AgeConsent::StartAdvertising = nullptr;

        LocalisationSystem::Reset();
        WriteTable();
        // The table has to be written and named before the scene starts, because the hub's
        // localisation stage runs during start-up.
        LocalisationSystem::SetResourceFile(dir / "localisation.csv");

        scene = std::make_unique<Scene>();
        // The scene receives plain pointers to the fixture's members and does not own them.
        scene->setService<AppServices>(&app);
        scene->setService<AnalyticsService>(&analytics);
        audio.attach(*scene);
        popups = scene->createObject("PopupsManager")->addComponent<PopupsManager>();
        ui::Builder::canvas(*scene, "CanvasUI");
        hub = AddTestGameState(*scene, dir.path());
        hub->localisationStage = &LocalisationSystem::RunStartupStage;
        RegisterSettingsPopups(*popups);
        scene->start();
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs.
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    }

    void TearDown() override {
        // Destroying the scene first keeps its objects from outliving the player data and settings
        // released below. It also leaves the popups and hub pointers dangling.
        scene.reset();
        PopupController_Settings::deletionService = savedDeletion_;
        PopupController_AgeConsent::StartAdvertising = nullptr;
        LocalisationSystem::Reset();
        PlayerData::Release();
        WallClock::useRealClock();
        Paths::setCurrent(savedPaths_);
    }

    // Advances the scene by a sixtieth of a second without waiting for real time to pass.
    void Frame() { scene->tick(1.f / 60); }

    PlayerData& prefs() { return *PlayerData::instance(); }
    std::string PrefsBytes() { return io::readFile(prefs().saveFile); }

    float MusicDb() const {
        float v = 0;
        // Should the parameter be missing, v stays 0, which would read as full volume; the check
        // keeps that from passing unnoticed.
        EXPECT_TRUE(audio.mixer().getFloat(AudioMixer::kMusicVolume, v));
        return v;
    }
    float SoundsDb() const {
        float v = 0;
        EXPECT_TRUE(audio.mixer().getFloat(AudioMixer::kSoundsVolume, v));
        return v;
    }

    // Opens the settings popup and lets it start (its first start and the analytics answers).
    PopupController_Settings& OpenSettingsPopup() {
        GameObject* root = OpenSettings();
        EXPECT_NE(root, nullptr);
        // The frame must come before the answers: the popup asks its questions when it starts, and
        // until then the queue is empty.
        Frame();
        analytics.answerAll();
        return *root->getComponent<PopupController_Settings>();
    }

    // The general message now shown, as "title|message"; empty when none is.
    std::string GeneralMessage() {
        if (!popups->IsPopupActive(PopupType::GeneralMessage))
            return {};
        auto* m = popups->GetPopupController<PopupController_GeneralMessage>(PopupType::GeneralMessage);
        if (!m || !m->Title || !m->Message) {
            // The fatal assertion macros work only in functions returning void, so the failure is
            // recorded and an empty text returned.
            ADD_FAILURE() << "the message popup is open without its controller or labels";
            return {};
        }
        return m->Title->text() + "|" + m->Message->text();
    }

    // Declared before the scene: the scene reaches into them until it is gone.
    HeadlessAppServices app;
    FakeAnalytics analytics;
    Audio audio;
    TempDir dir;
    std::unique_ptr<Scene> scene;
    // The scene owns both objects; these pointers are valid from SetUp until the scene is reset.
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;

  private:
    void WriteTable() {
        // Binary mode keeps the line ends the same on every platform, and the file is closed when
        // the function returns, before its path is handed on.
        std::ofstream out(dir / "localisation.csv", std::ios::binary);
        out << "\"Keys en\",\"ro\"\n";
        // Texts are quoted but not escaped, so none may contain a double quote.
        auto row = [&](const char* key, const char* en, const char* ro) {
            out << '"' << key << "\",\"" << en << "\",\"" << ro << "\"\n";
        };
        row("settings", "Settings", "Setari");
        row("sound", "Sound", "Sunet");
        row("music", "Music", "Muzica");
        row("in_game_sounds", "Sound effects", "Efecte sonore");
        row("music_volume", "Music volume", "Volumul muzicii");
        row("language", "Language", "Limba");
        row("quit_game", "Quit game", "Iesi din joc");
        row("delete_analytics_data", "Delete my analytics data", "Sterge datele");
        row("age_consent", "Your age", "Varsta ta");
        row("select_age", "Select your date of birth", "Alege data nasterii");
        row("day", "Day", "Zi");
        row("month", "Month", "Luna");
        row("year", "Year", "An");
        row("ok", "OK", "OK");
    }

    Paths savedPaths_;
    PopupController_Settings::DeletionService savedDeletion_;
};

} // namespace rm::test

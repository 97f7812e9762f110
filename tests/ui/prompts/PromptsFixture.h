#pragma once
// A started scene with the popup hub, the "CanvasUI" canvas, the game-state hub on a fresh data
// folder and the real templates of the prompts and the tutorial registered, for the prompt and
// tutorial tests. Texts come from a small table of our own (English and Romanian), so the tests
// read exact texts without depending on the game's translations; Romanian stands in for the
// other nine languages. The rewarded advertising is a
// stand-in the test drives (ready, granted, refused).
//
//   level  MaxEnergy
//   1      100
//   2      160
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "engine/event/Event.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Theme.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "platform/headless/HeadlessAppServices.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/prompts/RewardedAds.h"
#include "ui/skin/Palette.h"
#include "ui/tutorial/PopupController_Tutorial.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace rm::test {

// The advertising component as the prompts see it: readiness, a reward, a refusal.
class FakeAds : public RewardedAds {
  public:
    bool ready = false;
    int shown = 0;     // ShowRewardAdForDressupItem calls
    int lastItem = -1; // what the last one shown was worth
    int refetches = 0; // RefetchReward calls
    Event<bool> status;
    Event<bool, int> granted;

    bool RewardIsReadyToDisplay() const override { return ready; }
    Event<bool>& onRewardStatusChange() override { return status; }
    Event<bool, int>& onRewardGranted() override { return granted; }
    void ShowRewardAdForDressupItem(int item) override {
        ++shown;
        lastItem = item;
        ready = false;
        status.invoke(false);
    }
    void RefetchReward() override { ++refetches; }

    void BecomeReady() {
        ready = true;
        status.invoke(true);
    }
    // The reward earned: the advertising component credits the diamonds, then tells everyone.
    void Grant(DataManager& hub) {
        hub.SetDiamonds(lastItem);
        granted.invoke(true, lastItem);
    }
    void Refuse() { granted.invoke(false, lastItem); }
};

inline std::shared_ptr<const Level> PromptLevel(int id, int maxEnergy) {
    auto l = std::make_shared<Level>();
    l->id = id;
    l->MinPoints = id == 1 ? 0 : 1000;
    l->MaxEnergy = maxEnergy;
    l->EnergyIncrement = 5;
    return l;
}

class PromptsFixture : public ::testing::Test {
  protected:
    static constexpr const char* kStorePage = "https://store.example/rustmere";

    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(LocalDateTime{2024, 5, 6, 7, 8, 9});
        savedPaths_ = Paths::current();
        Paths paths = savedPaths_;
        paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
        Paths::setCurrent(paths);

        LocalisationSystem::Reset();
        WriteTable();
        LocalisationSystem::SetResourceFile(dir / "localisation.csv");

        scene = std::make_unique<Scene>();
        Theme::of(*scene) = skin::kHouseTheme; // as the game's assembly sets it
        scene->setService<AppServices>(&app);
        scene->setService<RewardedAds>(&ads);
        popups = scene->createObject("PopupsManager")->addComponent<PopupsManager>();
        ui::Builder::canvas(*scene, "CanvasUI");
        hub = scene->createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->localisationStage = &LocalisationSystem::RunStartupStage;
        Catalogue catalogue;
        catalogue.levels = {PromptLevel(1, 100), PromptLevel(2, 160)};
        hub->SetCatalogue(std::move(catalogue));

        PromptSettings settings;
        settings.storePage = kStorePage;
        RegisterPromptTemplates(*popups, settings);
        RegisterTutorialTemplate(*popups);
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        ASSERT_TRUE(hub->company);
    }

    void TearDown() override {
        scene.reset();
        LocalisationSystem::Reset();
        PlayerData::Release();
        WallClock::useRealClock();
        Paths::setCurrent(savedPaths_);
    }

    // One frame, so that what was shown runs its first frame (Start and the first Update).
    void Frame() { scene->tick(1.f / 60); }

    PlayerData& player() { return *PlayerData::instance(); }
    Company& company() { return *hub->company; }
    void SetDiamonds(int d) { player().SetDiamonds(d); }

    // The open popup of that kind, or null.
    template <class C> C* Shown(PopupType type) {
        return popups->IsPopupActive(type) ? popups->GetPopupController<C>(type) : nullptr;
    }
    // A button of a popup by its object name, pressed as the player would.
    static void Press(GameObject* root, const char* name) {
        ASSERT_NE(root, nullptr);
        GameObject* o = root->findDeep(name);
        ASSERT_NE(o, nullptr) << name;
        auto* b = o->getComponent<ui::Button>();
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->isInteractable()) << name;
        b->onClick.invoke();
    }
    static std::string TextOf(GameObject* root, const char* name) {
        GameObject* o = root ? root->findDeep(name) : nullptr;
        auto* l = o ? o->getComponent<ui::Label>() : nullptr;
        return l ? l->text() : "<no label " + std::string(name) + ">";
    }

    // Declared before the scene: the scene's popups reach into both until it is gone.
    HeadlessAppServices app;
    FakeAds ads;
    TempDir dir;
    std::unique_ptr<Scene> scene;
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;

  private:
    void WriteTable() {
        std::ofstream out(dir / "localisation.csv", std::ios::binary);
        // Romanian stands in for every language but English.
        out << "\"Key en\",\"ro\",\"es\",\"it\",\"de\",\"fr\",\"pt\",\"nl\",\"sv\",\"no\",\"ru\"\n";
        auto row = [&](const char* key, const char* en, const char* ro) {
            out << '"' << key << "\",\"" << en << '"';
            for (int i = 0; i < 10; ++i)
                out << ",\"" << ro << '"';
            out << '\n';
        };
        row("you_have", "You have", "Ai");
        row("cost", "Cost", "Cost");
        row("missing", "Missing", "Lipsesc");
        row("tutorial_step", "Step {0} of 13", "Pasul {0} din 13");
        row("tutorial_message_1", "Tap the truck to see the vehicle it brings.", "Atinge camionul.");
        row("tutorial_message_2", "Tap the vehicle {{on the spot}}.", "Atinge vehiculul.");
        for (int i = 3; i <= 12; ++i) {
            const std::string key = "tutorial_message_" + std::to_string(i);
            row(key.c_str(), ("Page " + std::to_string(i)).c_str(), ("Pagina " + std::to_string(i)).c_str());
        }
        row("tutorial_message_13", "Well done!", "Bravo!");
        row("ok", "OK", "OK");
        row("finish", "Finish", "Termina");
        row("skip_tutorial", "Skip tutorial", "Sari peste");
        row("energy_full", "Your energy is full.", "Energia e plina.");
        row("energy_nearly_full", "Your energy is nearly full: no offer fits.", "Energia e aproape plina.");
        row("not_enough_money", "Not enough money", "Bani insuficienti");
        row("not_enough_diamonds", "Not enough diamonds", "Diamante insuficiente");
        row("not_enough_energy", "Not enough energy", "Energie insuficienta");
        row("exchange_diamonds", "Exchange diamonds", "Schimba diamante");
        row("sell_parts", "Sell parts", "Vinde piese");
        row("cancel", "Cancel", "Anuleaza");
        row("later", "Later", "Mai tarziu");
        row("watch_video", "Watch a video", "Priveste un video");
        row("rate_us", "Rate Rustmere", "Evalueaza Rustmere");
        row("rate_us_message", "Enjoying the yard? Tell us with a few stars.", "Iti place?");
        row("update_available", "Update available", "Actualizare disponibila");
        row("update_message", "A new version of Rustmere is out.", "O versiune noua.");
        row("update", "Update", "Actualizeaza");
    }

    Paths savedPaths_;
};

} // namespace rm::test

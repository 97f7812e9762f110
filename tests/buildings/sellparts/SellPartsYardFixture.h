#pragma once
// The parts-sales building in the real yard layout, with the game-state hub on a fresh save,
// the popup hub with the prompts, the tutorial and the building's popups, the shipped
// translation table, and a scripted source behind every offer drawn.
#include "buildings/sellparts/PopupController_SellVehicleParts.h"
#include "buildings/sellparts/Row_SellParts_VehicleList.h"
#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/dismantling/ScriptedRandom.h"
#include "core/sellparts/SellPartsFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/world/SpriteLibrary.h"
#include "game/GameFeatures.h"
#include "game/scene/YardScene.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/tutorial/PopupController_Tutorial.h"

#include <memory>
#include <string>

namespace rm::test {

class SellPartsYardFixture : public SellPartsFixture {
  public:
    static constexpr float kDt = 1.f / 60;

  protected:
    void SetUp() override {
        SellPartsFixture::SetUp();
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        LocalisationSystem::Init();
        scene = std::make_unique<Scene>();
        scene->setScreenSize({1920, 1080});
        popups = scene->createObject("PopupsManager")->addComponent<PopupsManager>();
        RegisterPromptTemplates(*popups);
        RegisterTutorialTemplate(*popups);
        const FeatureList sellParts = game::GameFeatures().only({"sellParts"});
        sellParts.registerPopups(*popups);
        hub = MakeHub(*scene);
        hub->randomSource = random;
        game::YardSceneOptions options;
        options.file = game::YardScene::defaultFile(RUSTMERE_ASSETS_DIR);
        sellParts.addControllers(options.controllers);
        yard = game::buildYardScene(*scene, options);
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        frame();
        building = yard->buildings.at("SellVehicleParts")->getComponent<SellVehiclePartsController>();
        ASSERT_NE(building, nullptr);
    }
    void TearDown() override {
        yard.reset();
        scene.reset();
        LocalisationSystem::Reset();
        SpriteLibrary::setAssetsDir("assets");
        SellPartsFixture::TearDown();
    }

    void frame() { scene->tick(kDt); }
    // Frames for at least `seconds` of game time.
    void run(double seconds) {
        const double until = scene->clock().time() + seconds;
        while (scene->clock().time() < until)
            frame();
    }
    PopupController_SellVehicleParts* Popup() {
        return popups->IsPopupActive(PopupType::SellVehicleParts)
                   ? popups->GetPopupController<PopupController_SellVehicleParts>(PopupType::SellVehicleParts)
                   : nullptr;
    }
    // A press the player could make: refused on a button that is hidden or cannot be pressed.
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable()) << button->gameObject().name();
        button->onClick.invoke();
    }
    // The offers of the next draw, engine .. fluid, as shares of each part's maximum.
    void QueueOffers(std::initializer_list<float> shares) {
        int i = 0;
        for (float share : shares)
            random->pushFloat(share * kMaxPrices[i++]);
    }

    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::unique_ptr<Scene> scene;
    std::unique_ptr<game::YardScene> yard;
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;
    SellVehiclePartsController* building = nullptr;
};

} // namespace rm::test

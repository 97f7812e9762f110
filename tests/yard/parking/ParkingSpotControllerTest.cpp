// The parking spots in the real yard layout with the game-state hub, the popup hub and the
// shipped catalogue and translation table: the look at start and on a level rise, the taps by
// state, the purchase and upgrade popups with their shortfall prompts, the parked vehicle's
// picture, and the move-to-ramp popup with a stand-in ramp.
#include "yard/parking/ParkingSpotController.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "game/GameFeatures.h"
#include "game/scene/YardScene.h"
#include "support/Require.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "ui/world/BaseController.h"
#include "yard/parking/PopupController_BuyParkingSpot.h"
#include "yard/parking/PopupController_MoveToRamp.h"
#include "yard/parking/PopupController_UpgradeParkingSpot.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace rm;

namespace {

constexpr float kDt = 1.f / 60;

// Takes what a move hands it, so these cases stay on the spot; the moves with the real ramp are
// in ParkingMovesInGameTest.
class StandInRamp : public ui::BaseController, public IRampObject {
  public:
    RampModel record;
    std::shared_ptr<VehicleModel> vm;
    GameObject* picture = nullptr;
    bool owned = false;

    bool IsOwned() const override { return owned; }
    RampModel* GetRampModel() const override { return owned ? const_cast<RampModel*>(&record) : nullptr; }
    std::shared_ptr<VehicleModel> GetVehicleModel() const override { return vm; }
    void AddVehicleFromParkingSpot(std::shared_ptr<VehicleModel> v, GameObject* p) override {
        vm = std::move(v);
        picture = p;
    }
    void RemoveVehicle() override { vm.reset(); }
    GameObject& RampObject() override { return gameObject(); }
    int RampSortingOrder() const override { return 0; }
};

class ParkingSpotControllerTest : public ::testing::Test {
  protected:
    ParkingSpotControllerTest() {
        SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        WallClock::simulate(LocalDateTime{2025, 3, 4, 10, 0, 0});
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        LocalisationSystem::Init();
    }
    ~ParkingSpotControllerTest() override {
        Close();
        LocalisationSystem::Reset();
        WallClock::useRealClock();
        SpriteLibrary::setAssetsDir("assets");
    }

    // The game as it starts on the data folder: a new company the first time, the save after.
    void Open() {
        PlayerData::Release();
        scene = std::make_unique<Scene>();
        scene->setScreenSize({1920, 1080});
        popups = scene->createObject("PopupsManager")->addComponent<PopupsManager>();
        RegisterPromptTemplates(*popups);
        const FeatureList parking = game::GameFeatures().only({"parking"});
        parking.registerPopups(*popups);
        hub = scene->createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(CatalogueLoader::Load(std::string(RUSTMERE_ASSETS_DIR) + "/catalogue"));
        game::YardSceneOptions options;
        options.file = game::YardScene::defaultFile(RUSTMERE_ASSETS_DIR);
        parking.addControllers(options.controllers);
        options.controllers["RampController"] = [](GameObject& o) -> Component* {
            return o.addComponent<StandInRamp>();
        };
        yard = game::buildYardScene(*scene, options);
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        frame();
    }
    void Close() {
        yard.reset();
        scene.reset();
        PlayerData::Release();
    }
    void frame() { scene->tick(kDt); }

    ParkingSpotController* Spot(int n) {
        return test::Require(
            yard->parkingSpots.at(static_cast<std::size_t>(n - 1))->getComponent<ParkingSpotController>(),
            "parking spot " + std::to_string(n));
    }
    StandInRamp* Ramp(int n) {
        return test::Require(yard->ramps.at(static_cast<std::size_t>(n - 1))->getComponent<StandInRamp>(),
                             "ramp " + std::to_string(n));
    }
    template <class C> C* Popup(PopupType type) {
        return test::Require(popups->IsPopupActive(type) ? popups->GetPopupController<C>(type) : nullptr,
                             "the open popup " + std::to_string(static_cast<int>(type)));
    }
    // A press the player could make: refused on a button that cannot be pressed.
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable()) << button->gameObject().name();
        button->onClick.invoke();
    }
    static float Alpha(ParkingSpotController* spot) {
        return test::Require(spot->getComponent<SpriteRenderer>(), "the spot's sprite")->color.a;
    }
    std::shared_ptr<ParkingSlotModel> Stored(int id) { return hub->dbManager->GetParkingSlot(id, 1); }
    // A vehicle of the catalogue bought onto a spot, as a truck delivery stores it.
    std::shared_ptr<VehicleModel> Park(int catalogueId, float price, int spotId) {
        auto vm = hub->dbManager->BuyVehicle(catalogueId, 1, price, spotId);
        hub->dbManager->MoveVehicleToParkingSlot(catalogueId, vm->_id, spotId, 1);
        return vm;
    }

    test::TempDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<game::YardScene> yard;
    PopupsManager* popups = nullptr;
    DataManager* hub = nullptr;
};

TEST_F(ParkingSpotControllerTest, AtStartOwnedSpotsAreInFullColourAndBuyButtonsFollowTheLevel) {
    Open();
    ASSERT_EQ(hub->company->Level, 1);
    EXPECT_TRUE(Spot(1)->owned);
    EXPECT_FLOAT_EQ(Alpha(Spot(1)), 1);
    EXPECT_FALSE(Spot(1)->BuyButton->activeSelf());
    for (int n = 2; n <= 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Spot(n)->owned);
        EXPECT_FLOAT_EQ(Alpha(Spot(n)), ParkingSpotController::kNotOwnedAlpha);
        EXPECT_FALSE(Spot(n)->BuyButton->activeSelf()); // spot 2 opens at level 2
    }
    // Points for level 2: spot 2's button shows, spot 3's (level 3) does not.
    hub->SetLevelPoints(40);
    ASSERT_EQ(hub->company->Level, 2);
    EXPECT_TRUE(Spot(2)->BuyButton->activeSelf());
    EXPECT_FALSE(Spot(3)->BuyButton->activeSelf());
    // A tap flash over, the dimmed spot stays dimmed.
    Spot(2)->TintColor();
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_FLOAT_EQ(Alpha(Spot(2)), ParkingSpotController::kNotOwnedAlpha);
}

TEST_F(ParkingSpotControllerTest, ABelowLevelSpotOpensNothingAndAPurchaseChecksTheBalanceFirst) {
    Open();
    Spot(2)->OnClick(); // level 1 < 2
    // Nothing to buy, only the level it opens at.
    EXPECT_FALSE(popups->IsPopupActive(PopupType::BuyParkingSpot));
    auto* locked = Popup<PopupController_GeneralMessage>(PopupType::GeneralMessage);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->Message->text(), "Opens at level 2.");
    popups->CloseAll();
    ASSERT_FALSE(popups->IsAnyPopupActive());

    hub->company->Level = 2;
    struct Case {
        float money;
        bool buys;
    };
    for (const Case c : {Case{399, false}, Case{400, true}}) {
        SCOPED_TRACE(c.money);
        hub->company->Money = c.money;
        Spot(2)->OnClick();
        auto* buy = Popup<PopupController_BuyParkingSpot>(PopupType::BuyParkingSpot);
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->LabelTitle->text(), "Buy Spot 2");
        EXPECT_EQ(buy->LabelPrice->text(), "<sprite name=dollar>400");
        Press(buy->BuyButton);
        EXPECT_FALSE(popups->IsPopupActive(PopupType::BuyParkingSpot));
        EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughMoney), !c.buys);
        EXPECT_EQ(Spot(2)->owned, c.buys);
        EXPECT_EQ(Stored(2)->_id != 0, c.buys);
        EXPECT_FLOAT_EQ(hub->company->Money, c.buys ? 0 : c.money);
        popups->CloseAll();
    }
    EXPECT_FLOAT_EQ(Alpha(Spot(2)), 1);
    EXPECT_FALSE(Spot(2)->BuyButton->activeSelf());
    ASSERT_NE(Spot(2)->parkingSlotModel, nullptr);
    EXPECT_EQ(Spot(2)->parkingSlotModel->Level, 0);
    EXPECT_EQ(Spot(2)->parkingSpot->currentLevel, 0);
}

TEST_F(ParkingSpotControllerTest, ASpotPricedInDiamondsIsBoughtWithDiamondsOrOpensTheirPrompt) {
    Open();
    hub->company->Level = 8; // spot 6: 20 diamonds
    PlayerData* player = PlayerData::instance();
    player->diamonds = 19;
    const float money = hub->company->Money;
    Spot(6)->OnClick();
    Press(Popup<PopupController_BuyParkingSpot>(PopupType::BuyParkingSpot)->BuyButton);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_FALSE(Spot(6)->owned);
    popups->CloseAll();

    player->diamonds = 20;
    Spot(6)->OnClick();
    EXPECT_EQ(Popup<PopupController_BuyParkingSpot>(PopupType::BuyParkingSpot)->LabelPrice->text(),
              "<sprite name=diamond>20");
    Press(Popup<PopupController_BuyParkingSpot>(PopupType::BuyParkingSpot)->BuyButton);
    EXPECT_TRUE(Spot(6)->owned);
    EXPECT_EQ(player->GetDiamonds(), 0);
    EXPECT_FLOAT_EQ(hub->company->Money, money);
}

TEST_F(ParkingSpotControllerTest, TheUpgradePopupOffersOnlyTheNextLevelAndRefillsAfterEachUpgrade) {
    Open();
    hub->company->Money = 1600;
    Spot(1)->OnClick();
    auto* up = Popup<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->LabelTitle->text(), "Upgrade Spot 1");
    EXPECT_EQ(up->Label_Level1Price->text(), "300");
    EXPECT_EQ(up->Label_Level2Price->text(), "1200");
    EXPECT_EQ(up->Label_Level3Price->text(), "4000");
    EXPECT_EQ(up->Level3Currency->sprite, "dollar");
    EXPECT_TRUE(up->ButtonLevelOne->interactable());
    EXPECT_FALSE(up->ButtonLevelTwo->interactable());
    EXPECT_FALSE(up->ButtonLevelThree->interactable());

    Press(up->ButtonLevelOne);
    EXPECT_FLOAT_EQ(hub->company->Money, 1300);
    EXPECT_EQ(Stored(1)->Level, 1);
    EXPECT_EQ(Spot(1)->parkingSpot->currentLevel, 1);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::UpgradeParkingSpot));
    EXPECT_FALSE(up->ButtonLevelOne->interactable());
    EXPECT_TRUE(up->ButtonLevelTwo->interactable());

    Press(up->ButtonLevelTwo);
    EXPECT_FLOAT_EQ(hub->company->Money, 100);
    EXPECT_EQ(Stored(1)->Level, 2);

    // 4000 against 100: the shortfall prompt, nothing charged.
    Press(up->ButtonLevelThree);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughMoney));
    EXPECT_EQ(Stored(1)->Level, 2);
    EXPECT_FLOAT_EQ(hub->company->Money, 100);

    // The level the spot already has changes and charges nothing.
    Spot(1)->OnUpgrade(2);
    EXPECT_FLOAT_EQ(hub->company->Money, 100);
    EXPECT_EQ(Stored(1)->Level, 2);
    popups->CloseAll();

    hub->company->Money = 4000;
    Spot(1)->OnClick();
    Press(Popup<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot)->ButtonLevelThree);
    EXPECT_EQ(Stored(1)->Level, 3);
    EXPECT_FALSE(up->ButtonLevelThree->interactable());
    popups->CloseAll();
    Spot(1)->OnClick(); // an empty spot at level 3 has nothing to offer
    EXPECT_FALSE(popups->IsAnyPopupActive());
}

TEST_F(ParkingSpotControllerTest, AnUpgradeTheSaveRefusesIsOfferedAgainAndChargesNothing) {
    Open();
    hub->company->Money = 1600;
    ASSERT_EQ(
        hub->dbManager->CreateCommand(
            "CREATE TRIGGER refuse BEFORE UPDATE ON ParkingSlots BEGIN SELECT RAISE(ABORT, 'full'); END"),
        0);
    Spot(1)->OnClick();
    auto* up = Popup<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot);
    ASSERT_NE(up, nullptr);
    Press(up->ButtonLevelOne);
    EXPECT_FLOAT_EQ(hub->company->Money, 1600);
    EXPECT_EQ(Stored(1)->Level, 0);
    EXPECT_EQ(Spot(1)->parkingSpot->currentLevel, 0);
    EXPECT_TRUE(up->ButtonLevelOne->interactable()) << "the same level, offered again";
}

TEST_F(ParkingSpotControllerTest, AnUpgradeInDiamondsChecksTheDiamonds) {
    Open();
    hub->company->Level = 13;
    hub->company->Money = 100000;
    Spot(8)->owned = false;
    Spot(8)->OnClick();
    Press(Popup<PopupController_BuyParkingSpot>(PopupType::BuyParkingSpot)->BuyButton);
    ASSERT_TRUE(Spot(8)->owned);
    for (int level : {1, 2}) {
        Spot(8)->OnClick();
        auto* up = Popup<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot);
        Press(level == 1 ? up->ButtonLevelOne : up->ButtonLevelTwo);
        popups->CloseAll();
    }
    PlayerData::instance()->diamonds = 29; // level 3 of spot 8 costs 30 diamonds
    Spot(8)->OnClick();
    auto* up = Popup<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot);
    EXPECT_EQ(up->Level3Currency->sprite, "diamond");
    Press(up->ButtonLevelThree);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(Stored(8)->Level, 2);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 29);
}

TEST_F(ParkingSpotControllerTest, AParkedVehicleIsDrawnUnderItsSpotAfterARestart) {
    Open();
    hub->company->Money = 10000;
    hub->BuyParkingSpot(*hub->GetParkingSpotById(2));
    Park(2, 250, 1); // moped on spot 1
    Park(3, 400, 2); // dirt bike on spot 2
    hub->dbManager->BuyParkingSlot(3, 1);
    Park(999, 100, 3); // a vehicle the catalogue no longer has
    Close();

    Open();
    struct Case {
        int spot;
        const char* sprite;
        float y;
    };
    for (const Case c : {Case{1, "moped", 0.09f}, Case{2, "dirtbike", 0.27f}}) {
        SCOPED_TRACE(c.spot);
        ParkingSpotController* spot = Spot(c.spot);
        ASSERT_NE(spot->vehicleModel, nullptr);
        ASSERT_NE(spot->vehicleObject, nullptr);
        EXPECT_EQ(spot->vehicleObject->parent(), &spot->gameObject());
        const auto* sprite =
            test::Require(spot->vehicleObject->getComponent<SpriteRenderer>(), "the SpriteRenderer");
        EXPECT_NE(sprite->sprite().find(c.sprite), std::string::npos) << sprite->sprite();
        EXPECT_EQ(sprite->sprite(), spot->vehicleModel->vehicle->damaged);
        EXPECT_EQ(sprite->sortingOrder,
                  test::Require(spot->getComponent<SpriteRenderer>(), "the spot's sprite")->sortingOrder + 1);
        EXPECT_EQ(spot->vehicleObject->transform().localPosition, Vec3(0.1f, c.y, 0.0054f));
        EXPECT_FLOAT_EQ(spot->vehicleObject->transform().localScale.x, 0.06f);
    }
    // The record without a catalogue entry restores unpictured and the game runs on.
    ASSERT_TRUE(Spot(3)->owned);
    ASSERT_NE(Spot(3)->vehicleModel, nullptr);
    EXPECT_EQ(Spot(3)->vehicleModel->vehicle, nullptr);
    EXPECT_EQ(Spot(3)->vehicleObject, nullptr);
    hub->company->Level = 3;
    Spot(3)->OnClick();
    EXPECT_TRUE(popups->IsPopupActive(PopupType::MoveToRamp));
}

TEST_F(ParkingSpotControllerTest, TheMoveToRampPopupDescribesTheVehicleAndMovesItForFiveEnergy) {
    Open();
    Park(2, 250.4f, 1);
    Close();
    Open();
    ParkingSpotController* spot = Spot(1);
    ASSERT_NE(spot->vehicleObject, nullptr);
    GameObject* picture = spot->vehicleObject;

    spot->OnClick();
    auto* move = Popup<PopupController_MoveToRamp>(PopupType::MoveToRamp);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->VehicleTitle->text(), "Moped");
    EXPECT_EQ(move->VehiclePrice->text(), "$250.00"); // the save keeps whole dollars
    EXPECT_EQ(move->VehicleMaxSellPrice->text(), "$450");
    EXPECT_EQ(move->RepairedMaxPrice->text(), "$2025.00");
    EXPECT_EQ(move->VehicleEnergyNeeded->text(), "12");
    EXPECT_EQ(move->parkingSpotId(), 1);
    EXPECT_EQ(move->stars[0]->sprite, "fullStar");
    EXPECT_EQ(move->stars[1]->sprite, "defaultStar"); // the moped needs ramp level 0
    EXPECT_EQ(move->stars[2]->sprite, "defaultStar");

    // A tap elsewhere while the popup is up opens nothing more.
    Spot(2)->owned = true;
    hub->company->Level = 5;
    Spot(2)->OnClick();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::BuyParkingSpot));
    EXPECT_FALSE(popups->IsPopupActive(PopupType::UpgradeParkingSpot));
    Spot(2)->owned = false;

    // No ramp owned in this yard yet: the message, the popup stays, the vehicle too.
    Press(move->ButtonMove);
    auto* message = Popup<PopupController_GeneralMessage>(PopupType::GeneralMessage);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Message->text(), Loc("empty_ramp_needed"));
    EXPECT_EQ(message->Title->text(), Loc("warning"));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::MoveToRamp));
    EXPECT_EQ(spot->vehicleModel->_id, Stored(1)->Vehicles_id);
    popups->ClosePopup(PopupType::GeneralMessage);

    StandInRamp* ramp = Ramp(1);
    ramp->owned = true;
    ramp->record.RampId = 1;
    hub->company->Energy = 5;
    const auto vm = spot->vehicleModel;
    Press(move->ButtonMove);
    EXPECT_FALSE(popups->IsAnyPopupActive());
    EXPECT_EQ(hub->company->Energy, 0);
    EXPECT_EQ(ramp->vm, vm);
    EXPECT_EQ(ramp->picture, picture);
    EXPECT_EQ(picture->parent(), &ramp->gameObject());
    EXPECT_EQ(spot->vehicleModel, nullptr);
    EXPECT_EQ(spot->vehicleObject, nullptr);
    EXPECT_EQ(Stored(1)->Vehicles_id, 0);
    EXPECT_EQ(hub->dbManager->GetRampById(1, 1)->Vehicles_id, vm->_id);

    // The empty spot now offers its upgrade; cancel on the move popup only closes it.
    spot->OnClick();
    EXPECT_TRUE(popups->IsPopupActive(PopupType::UpgradeParkingSpot));
}

// The spot's two priced popups with the save refusing the row: nothing stored, nothing charged
// (the money in the save and in memory, the diamonds in the file and in memory), the spot as
// it was; and the same press goes through once the save takes writes again.
TEST_F(ParkingSpotControllerTest, APurchaseOrUpgradeTheSaveRefusesLeavesItsPopupUsable) {
    struct Case {
        const char* name;
        int spot;
        const char* refused; // BEFORE ... ON ParkingSlots
        bool upgrade;
    };
    const Case cases[] = {
        {"buy spot 2 for dollars", 2, "INSERT", false},
        {"upgrade spot 1 for dollars", 1, "UPDATE", true},
    };
    Open();
    hub->company->Level = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub->SetMoney(5000 - hub->company->Money);
        const int diamonds = PlayerData::instance()->GetDiamonds();
        ASSERT_EQ(hub->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse BEFORE ") + c.refused +
                                                " ON ParkingSlots BEGIN SELECT RAISE(ABORT, 'full'); END"),
                  0);
        const auto press = [&] {
            Spot(c.spot)->OnClick();
            if (c.upgrade) {
                auto* up = Popup<PopupController_UpgradeParkingSpot>(PopupType::UpgradeParkingSpot);
                ASSERT_NE(up, nullptr);
                Press(up->ButtonLevelOne);
            } else {
                auto* buy = Popup<PopupController_BuyParkingSpot>(PopupType::BuyParkingSpot);
                ASSERT_NE(buy, nullptr);
                Press(buy->BuyButton);
            }
        };
        press();
        EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughMoney));
        EXPECT_FLOAT_EQ(hub->company->Money, 5000);
        EXPECT_FLOAT_EQ(hub->dbManager->GetCompany(1)->Money, 5000);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds);
        if (c.upgrade) {
            EXPECT_EQ(Stored(c.spot)->Level, 0);
            EXPECT_EQ(Spot(c.spot)->parkingSpot->currentLevel, 0);
        } else {
            EXPECT_EQ(Stored(c.spot)->_id, 0);
            EXPECT_FALSE(Spot(c.spot)->owned);
        }
        popups->CloseAll();

        ASSERT_EQ(hub->dbManager->CreateCommand("DROP TRIGGER refuse"), 0);
        press();
        EXPECT_LT(hub->company->Money, 5000);
        EXPECT_FLOAT_EQ(hub->dbManager->GetCompany(1)->Money, hub->company->Money);
        if (c.upgrade)
            EXPECT_EQ(Stored(c.spot)->Level, 1);
        else
            EXPECT_TRUE(Spot(c.spot)->owned && Stored(c.spot)->_id != 0);
        popups->CloseAll();
    }
}

} // namespace

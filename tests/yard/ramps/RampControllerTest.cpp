// The ramps in the real yard layout: the once-a-second countdown on the game clock, parts
// finished with diamonds, collection with energy and found items, the taps by state, the
// purchase, and the diagnosis-time reduction.
#include "core/model/Ramp.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/model/WarehouseItemsEnum.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "support/RampYardFixture.h"
#include "ui/popups/PopupController_GeneralMessage.h"
#include "yard/ramps/PopupController_BuyRamp.h"
#include "yard/ramps/PopupController_UpgradeRamp.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace rm;

namespace {

constexpr int kEngine = Vehicle::ENGINE_ID;
constexpr int kBattery = Vehicle::BATTERY_ID;
constexpr int kRims = Vehicle::RIMS_ID;
constexpr int kFluid = Vehicle::FLUID_ID;
constexpr int kBody = Vehicle::BODY_ID;

class RampControllerTest : public test::RampYardFixture {
  protected:
    static UnitPartModel& PartOf(VehicleModel& vm, int type) { return **vm.PartField(type); }
    // Every part finished (stored and in memory), the vehicle ready to be collected.
    void FinishAll(VehicleModel& vm) {
        for (int type = kEngine; type <= kBody; ++type)
            hub->VehiclePartDetachFinished(PartOf(vm, type));
    }
    void Tap(int n) { Ramp(n)->OnClick(); }
    // From here on the save reads as usual but refuses that kind of write to the ramps' rows.
    void RefuseWrites(const std::string& event) {
        ASSERT_EQ(hub->dbManager->CreateCommand("CREATE TRIGGER refuse_" + event + " BEFORE " + event +
                                                " ON Ramps BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
    }
};

TEST_F(RampControllerTest, TheFirstStepComesAtOneSecondAndNeverTwoInOneFrame) {
    Open();
    auto vm = StartOnRamp(1);
    const int full = PartOf(*vm, kEngine).SecondsToDetach;
    ASSERT_GT(full, 5);
    struct Step {
        float frame;    // a frame of this length
        int stepsSoFar; // whole steps taken off the engine since the start
    };
    // The start frame left the clock at 1/60 s.
    const std::vector<Step> steps = {
        {0.5f, 0},  // 0.52 s: not yet
        {0.47f, 0}, // 0.99 s
        {0.02f, 1}, // 1.01 s: the first step
        {0.5f, 1},  // 1.51 s
        {0.5f, 2},  // 2.01 s
        {3.0f, 3},  // 5.01 s: a long frame takes one step only
        {0.5f, 3},  // 5.51 s
        {0.5f, 4},  // 6.01 s
    };
    for (const Step& s : steps) {
        frame(s.frame);
        EXPECT_EQ(PartOf(*vm, kEngine).SecondsToDetach, full - s.stepsSoFar)
            << "clock " << scene->clock().time();
    }
}

TEST_F(RampControllerTest, TheBarFollowsThePartAndTheEventCarriesItsValue) {
    Open();
    auto vm = StartOnRamp(1);
    std::vector<std::pair<int, float>> events;
    Ramp(1)->timerEvent.add([&](int id, float v) { events.emplace_back(id, v); });
    run(3.0);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events.back(), (std::pair<int, float>{kEngine, 3.f}));
    ui::Slider* bar = Ramp(1)->slider;
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(bar->maxValue(), static_cast<float>(PartOf(*vm, kEngine).SecondsToDetach + 3));
    EXPECT_FLOAT_EQ(bar->value(), 3.f);
}

TEST_F(RampControllerTest, BatteryFinishedWithDiamondsDropsOutAndTheRimsFollowTheEngine) {
    Open();
    PlayerData::instance()->SetDiamonds(20);
    auto vm = StartOnRamp(1);
    const int diamonds = PlayerData::instance()->GetDiamonds();
    const int rims = PartOf(*vm, kRims).SecondsToDetach;
    std::vector<std::pair<int, float>> events;
    Ramp(1)->timerEvent.add([&](int id, float v) { events.emplace_back(id, v); });

    Ramp(1)->OnManageRamp(RampController::Action::FinishBatteryDetach);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds - vm->vehicle->costFinishBattery);
    EXPECT_EQ(PartOf(*vm, kBattery).SecondsToDetach, 0);
    EXPECT_EQ(PartOf(*Stored(*vm), kBattery).SecondsToDetach, 0);
    EXPECT_TRUE(Ramp(1)->goBattery->activeSelf());
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().first, kBattery);

    // Paying again for a part that is already off buys nothing.
    Ramp(1)->OnManageRamp(RampController::Action::FinishBatteryDetach);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), diamonds - vm->vehicle->costFinishBattery);

    run(PartOf(*vm, kEngine).SecondsToDetach + 1.0);
    EXPECT_EQ(PartOf(*vm, kEngine).SecondsToDetach, 0);
    EXPECT_EQ(PartOf(*vm, kRims).SecondsToDetach, rims - 1);
    EXPECT_EQ(Ramp(1)->activeDetachedPartID, kRims);
}

TEST_F(RampControllerTest, FinishingWithTooFewDiamondsOpensThePromptAndChangesNothing) {
    Open();
    auto vm = StartOnRamp(1);
    PlayerData::instance()->SetDiamonds(0);
    const int engine = PartOf(*vm, kEngine).SecondsToDetach;
    Ramp(1)->OnManageRamp(RampController::Action::FinishEngineDetach);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_EQ(PartOf(*vm, kEngine).SecondsToDetach, engine);
    EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 0);
}

TEST_F(RampControllerTest, CollectionTakesEnergyByPart) {
    struct Case {
        const char* name;
        int energy;
        bool engineCollectedBefore;
        int collected; // the type collected by the tap, or 0
        int energyAfter;
        bool saveRefuses = false; // the part's row does not take the collection
        int points = 0;           // the company's points before the tap (level 2 is at 40)
    };
    const std::vector<Case> cases = {
        {"engine with 3", 3, false, kEngine, 0},
        {"engine with 2", 2, false, 0, 2},
        {"battery with 2", 2, true, kBattery, 1},
        {"battery with 1", 1, true, kBattery, 0},
        {"battery with 0", 0, true, 0, 0},
        {"engine the save refuses", 3, false, 0, 3, true},
        // The energy goes first: the level's bonus (45, capped at its 90) comes on what is left.
        {"engine reaching level 2", 60, false, kEngine, 90, false, 39},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFresh();
        auto vm = StartOnRamp(1);
        FinishAll(*vm);
        if (c.engineCollectedBefore)
            hub->CollectVehiclePart(PartOf(*vm, kEngine));
        if (c.saveRefuses) {
            ASSERT_EQ(hub->dbManager->CreateCommand("CREATE TRIGGER refuse BEFORE UPDATE ON UnitParts BEGIN "
                                                    "SELECT RAISE(ABORT, 'refused'); END"),
                      0);
        }
        hub->company->Energy = c.energy;
        hub->company->Points = c.points;
        Tap(1);
        for (int type : {kEngine, kBattery})
            EXPECT_EQ(PartOf(*vm, type).Collected,
                      (type == c.collected || (type == kEngine && c.engineCollectedBefore)) ? 1 : 0)
                << "type " << type;
        EXPECT_EQ(hub->company->Energy, c.energyAfter);
        EXPECT_EQ(popups->IsPopupActive(PopupType::GeneralMessage), c.collected == 0 && !c.saveRefuses);
        if (c.collected != 0) {
            EXPECT_FALSE(Ramp(1)->PartPicture(c.collected)->activeSelf());
        }
        Close();
    }
}

TEST_F(RampControllerTest, StoredFoundItemsBlockCollectionAndOpenTheirPopup) {
    Open();
    auto vm = StartOnRamp(1);
    FinishAll(*vm);
    hub->AddFoundVehicleWarehouseItems(vm);
    ASSERT_FALSE(hub->GetFoundVehicleWarehouseItems(vm->_id).empty());
    hub->company->Energy = 50;
    Tap(1);
    EXPECT_EQ(PartOf(*vm, kEngine).Collected, 0);
    EXPECT_EQ(hub->company->Energy, 50);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::ItemsFound));
}

TEST_F(RampControllerTest, CollectingTheBodyFreesTheRampInMemoryAndInTheSave) {
    Open();
    SetTutorialStep(6);
    auto vm = StartOnRamp(1);
    FinishAll(*vm);
    for (int type = kEngine; type < kBody; ++type)
        hub->CollectVehiclePart(PartOf(*vm, type));
    hub->company->Energy = 50;
    ASSERT_NE(Ramp(1)->goBody, nullptr);
    Tap(1);
    EXPECT_EQ(PartOf(*vm, kBody).Collected, 1);
    EXPECT_EQ(Ramp(1)->vehicleModel, nullptr);
    EXPECT_EQ(Ramp(1)->goBody, nullptr);
    const auto row = hub->GetRampModelById(1);
    EXPECT_EQ(row->VehicleId, 0);
    EXPECT_EQ(row->Vehicles_id, 0);
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 7);
    EXPECT_EQ(TutorialPageShown(), 7);
    EXPECT_FALSE(Ramp(1)->slider->gameObject().activeSelf());
}

TEST_F(RampControllerTest, ABodyFinishedByTheClockDrawsFoundItemsAndMovesTheTutorialOn) {
    Open();
    SetTutorialStep(5);
    auto vm = StartOnRamp(1);
    for (int type = kEngine; type < kBody; ++type)
        hub->VehiclePartDetachFinished(PartOf(*vm, type));
    PartOf(*vm, kBody).SecondsToDetach = 2;
    run(2.0);
    EXPECT_EQ(PartOf(*vm, kBody).SecondsToDetach, 0);
    EXPECT_FALSE(hub->GetFoundVehicleWarehouseItems(vm->_id).empty());
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 6);
    EXPECT_EQ(TutorialPageShown(), 6);
}

TEST_F(RampControllerTest, ABodyFinishedWithDiamondsDrawsFoundItemsOnlyOnceTheTutorialIsOver) {
    struct Case {
        int tutorialStep;
        bool itemsDrawn;
        int stepAfter;
    };
    for (const Case& c : std::vector<Case>{{5, false, 6}, {13, false, 13}, {14, true, 14}}) {
        SCOPED_TRACE(c.tutorialStep);
        OpenFresh();
        SetTutorialStep(c.tutorialStep);
        PlayerData::instance()->SetDiamonds(10);
        auto vm = StartOnRamp(1);
        // Only offered once the other six are off.
        Ramp(1)->OnManageRamp(RampController::Action::FinishBodyDetach);
        EXPECT_GT(PartOf(*vm, kBody).SecondsToDetach, 0);
        // Also while the fluid, the last before it, still counts: nothing is charged.
        for (int type = kEngine; type < kFluid; ++type)
            hub->VehiclePartDetachFinished(PartOf(*vm, type));
        Ramp(1)->OnManageRamp(RampController::Action::FinishBodyDetach);
        EXPECT_GT(PartOf(*vm, kBody).SecondsToDetach, 0);
        EXPECT_GT(PartOf(*vm, kFluid).SecondsToDetach, 0);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 10);
        hub->VehiclePartDetachFinished(PartOf(*vm, kFluid));
        Ramp(1)->OnManageRamp(RampController::Action::FinishBodyDetach);
        EXPECT_EQ(PartOf(*vm, kBody).SecondsToDetach, 0);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), 10 - vm->vehicle->costFinishBody);
        EXPECT_EQ(!hub->GetFoundVehicleWarehouseItems(vm->_id).empty(), c.itemsDrawn);
        EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), c.stepAfter);
        Close();
    }
}

TEST_F(RampControllerTest, TapsOpenThePopupOfTheRampsState) {
    Open();
    ASSERT_EQ(hub->company->Level, 1);
    struct Case {
        const char* name;
        int ramp;
        std::function<void(RampYardFixture&)> arrange;
        std::optional<PopupType> expected; // none for nothing
    };
    const std::vector<Case> cases = {
        {"below the ramp's level", 2, {}, std::nullopt},
        {"not owned, level reached", 2, [](RampYardFixture& f) { f.hub->company->Level = 3; },
         PopupType::BuyRamp},
        {"owned and empty", 1, {}, PopupType::UpgradeRamp},
        {"owned at level 2", 1, [](RampYardFixture& f) { f.Ramp(1)->rampModel->Level = 2; },
         PopupType::UpgradeRamp},
        {"owned at level 3", 1, [](RampYardFixture& f) { f.Ramp(1)->rampModel->Level = 3; }, std::nullopt},
        {"holding a vehicle", 1,
         [](RampYardFixture& f) {
             auto vm = f.StoreOnRamp(1, 1);
             vm->vehicle = f.hub->GetVehicleById(1);
             f.Ramp(1)->AddVehicle(vm);
         },
         PopupType::Ramp},
        // Six parts off and waiting, the body still counting: not yet taken apart, so the tap
        // opens the popup rather than collecting the engine.
        {"dismantling, only the body still counting", 1,
         [](RampYardFixture& f) {
             f.hub->company->Energy = 50;
             auto vm = f.StartOnRamp(1);
             for (int type = kEngine; type < kBody; ++type)
                 f.hub->VehiclePartDetachFinished(PartOf(*vm, type));
         },
         PopupType::Ramp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        popups->CloseAll();
        if (c.arrange)
            c.arrange(*this);
        Tap(c.ramp);
        for (PopupType t : {PopupType::BuyRamp, PopupType::UpgradeRamp, PopupType::Ramp})
            EXPECT_EQ(popups->IsPopupActive(t), c.expected == t) << popupTypeName(t);
    }
    const VehicleModel* onlyTheBody = Ramp(1)->vehicleModel.get();
    ASSERT_NE(onlyTheBody, nullptr);
    EXPECT_FALSE(onlyTheBody->DetachFinished());
    for (int type = kEngine; type <= kBody; ++type)
        EXPECT_EQ(onlyTheBody->PartField(type)->get()->Collected, 0) << type;
}

// A locked ramp answers a tap with the level it opens at, and nothing else.
TEST_F(RampControllerTest, ALockedRampSaysAtWhichLevelItOpens) {
    Open();
    ASSERT_EQ(hub->company->Level, 1);
    ASSERT_GT(Ramp(2)->ramp->minLevel, 1);
    Tap(2);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::BuyRamp));
    ASSERT_TRUE(popups->IsPopupActive(PopupType::GeneralMessage));
    auto* locked = popups->GetPopupController<PopupController_GeneralMessage>(PopupType::GeneralMessage);
    ASSERT_NE(locked, nullptr);
    EXPECT_EQ(locked->Message->text(), "Opens at level " + std::to_string(Ramp(2)->ramp->minLevel) + ".");
    EXPECT_EQ(locked->Title->text(), "Warning");
}

TEST_F(RampControllerTest, APurchaseChargesOnceAndLightsTheRamp) {
    struct Case {
        float money;
        bool saveRefuses; // the save takes no new ramp row
        bool bought;
    };
    for (const Case& c : std::vector<Case>{{1500, false, true}, {1499, false, false}, {1500, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.money << (c.saveRefuses ? " refused by the save" : ""));
        OpenFresh();
        if (c.saveRefuses)
            RefuseWrites("INSERT");
        hub->company->Level = 3;
        hub->company->Money = c.money;
        RampController* r = Ramp(2);
        ASSERT_FALSE(r->BuyButton->activeSelf());
        r->OnLevelRaised(3);
        ASSERT_TRUE(r->BuyButton->activeSelf());
        r->OnPurchase(true);
        EXPECT_EQ(r->owned, c.bought);
        EXPECT_EQ(hub->GetRampModelById(2)->_id != 0, c.bought);
        EXPECT_FLOAT_EQ(hub->company->Money, c.bought ? 0.f : c.money);
        EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughMoney), c.money < 1500);
        EXPECT_FLOAT_EQ(Alpha(r->ExtraPillar), c.bought ? 1.f : RampController::kNotOwnedAlpha);
        EXPECT_EQ(r->BuyButton->activeSelf(), !c.bought);
        // A second purchase of an owned ramp charges nothing.
        r->OnPurchase(true);
        EXPECT_FLOAT_EQ(hub->company->Money, c.bought ? 0.f : c.money);
        Close();
    }
}

TEST_F(RampControllerTest, AnUpgradeStoresTheLevelAndRefillsTheOpenPopup) {
    Open();
    hub->company->Money = 10000;
    Tap(1);
    auto* popup = popups->GetPopupController<PopupController_UpgradeRamp>(PopupType::UpgradeRamp);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->LabelTitle->text(), "Upgrade Ramp 1");
    popup->OnClickLevel(1);
    EXPECT_EQ(hub->GetRampModelById(1)->Level, 1);
    EXPECT_EQ(Ramp(1)->ramp->currentLevel, 1);
    EXPECT_FLOAT_EQ(hub->company->Money, 9500.f);
    EXPECT_FALSE(popup->ButtonLevelOne->isInteractable());
    EXPECT_TRUE(popup->ButtonLevelTwo->isInteractable());

    // A level the save does not take is not paid for, and its button can be pressed again.
    RefuseWrites("UPDATE");
    popup->OnClickLevel(2);
    EXPECT_EQ(hub->GetRampModelById(1)->Level, 1);
    EXPECT_EQ(Ramp(1)->rampModel->Level, 1);
    EXPECT_EQ(Ramp(1)->ramp->currentLevel, 1);
    EXPECT_FLOAT_EQ(hub->company->Money, 9500.f);
    EXPECT_TRUE(popup->ButtonLevelTwo->isInteractable());
}

TEST_F(RampControllerTest, TheScanCountsDownInMemoryAndIsDeletedWhenItEnds) {
    Open();
    auto vm = StoreOnRamp(1, 1);
    vm->vehicle = hub->GetVehicleById(1);
    Ramp(1)->AddVehicle(vm);
    RunningRepairScannerModel scan;
    scan.CID = 1;
    scan.VehicleID = vm->_id;
    scan.RampID = Ramp(1)->rampModel->_id;
    scan.Duration = 2;
    scan.DurationLeft = 2;
    hub->dbManager->AddRunningRepairScanner(scan);
    Ramp(1)->OnManageRamp(RampController::Action::StartDiagnosticScanner);
    ASSERT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
    EXPECT_NE(vm->engine, nullptr) << "the scan needs the vehicle's parts";

    std::vector<std::pair<int, float>> events;
    Ramp(1)->timerEvent.add([&](int id, float v) { events.emplace_back(id, v); });
    run(1.0);
    EXPECT_EQ(hub->GetRunningRepairScanner(Ramp(1)->rampModel->_id)->DurationLeft, 2)
        << "not stored each second";
    run(1.0);
    const std::vector<std::pair<int, float>> expected = {{-1, 1.f}, {-1, 0.f}, {-2, 0.f}};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(Ramp(1)->runningRepairScannerModel, nullptr);
    EXPECT_EQ(hub->GetRunningRepairScanner(Ramp(1)->rampModel->_id), nullptr);
}

TEST_F(RampControllerTest, ReducingTheScanTakesAThirdForFiveDiamonds) {
    struct Case {
        int diamonds;
        int leftAfter;
        int diamondsAfter;
    };
    for (const Case& c : std::vector<Case>{{5, 67, 0}, {12, 67, 7}, {4, 100, 4}}) {
        SCOPED_TRACE(c.diamonds);
        OpenFresh();
        auto vm = StoreOnRamp(1, 1);
        vm->vehicle = hub->GetVehicleById(1);
        Ramp(1)->AddVehicle(vm);
        Ramp(1)->runningRepairScannerModel = std::make_shared<RunningRepairScannerModel>();
        Ramp(1)->runningRepairScannerModel->DurationLeft = 100;
        PlayerData::instance()->SetDiamonds(c.diamonds);
        Ramp(1)->OnManageRamp(RampController::Action::ReduceDiagnosticTime);
        EXPECT_EQ(Ramp(1)->runningRepairScannerModel->DurationLeft, c.leftAfter);
        EXPECT_EQ(PlayerData::instance()->GetDiamonds(), c.diamondsAfter);
        EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughDiamonds), c.leftAfter == 100);
        Close();
    }
}

TEST_F(RampControllerTest, MovingBackToParkingClearsTheRampsStoredVehicle) {
    Open();
    auto vm = StoreOnRamp(1, 1);
    vm->vehicle = hub->GetVehicleById(1);
    Ramp(1)->AddVehicle(vm);
    hub->company->Energy = 20;
    GameObject* picture = Ramp(1)->goBody;
    Ramp(1)->OnManageRamp(RampController::Action::MoveToParkingSpot);
    EXPECT_EQ(Ramp(1)->vehicleModel, nullptr);
    EXPECT_EQ(hub->GetRampModelById(1)->Vehicles_id, 0);
    EXPECT_EQ(Spot(1)->vehicleModel, vm);
    EXPECT_EQ(picture->parent(), &Spot(1)->gameObject());
}

} // namespace

namespace {

TEST_F(RampControllerTest, TheHubFindsRampsAndItemsByTheirIds) {
    Open();
    struct Case {
        int id;
        bool found;
    };
    for (const Case& c : std::vector<Case>{{1, true}, {5, true}, {6, false}, {0, false}}) {
        SCOPED_TRACE(c.id);
        const rm::Ramp* entry = hub->GetRampById(c.id);
        ASSERT_EQ(entry != nullptr, c.found);
        if (c.found) {
            EXPECT_EQ(entry, Ramp(c.id)->ramp.get());
        }
    }
    const auto plastic = hub->GetWarehouseItem_SO_ByItemType(WarehouseItemsEnum::Plastic);
    ASSERT_NE(plastic, nullptr);
    EXPECT_EQ(plastic->ItemName, "Plastic");
    EXPECT_EQ(hub->GetWarehouseItem_SO_ByItemType(static_cast<WarehouseItemsEnum>(9999)), nullptr);
}

} // namespace

namespace {

TEST_F(RampControllerTest, APartWhoseBuildingIsFullStaysOnTheRamp) {
    struct Case {
        const char* name;
        int storedType;    // six other vehicles hold this part collected: 1 = the six, 7 = the body
        int collectBefore; // parts of the ramp's vehicle collected before the tap (engine on)
        PopupType notice;
    };
    const std::vector<Case> cases = {
        {"parts sales full", 1, 0, PopupType::NotEnoughSpaceInSellVehiclePartsBuilding},
        {"press full", 7, 6, PopupType::NotEnoughSpaceInVehiclePressBuilding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFresh();
        for (int i = 0; i < 6; ++i) {
            auto other = hub->dbManager->BuyVehicle(1, 1, 300, 0);
            hub->StartVehicleDetach(other);
            hub->dbManager->CreateCommand(fmt::format(
                "UPDATE UnitParts SET SecondsToDetach=0, Collected=1 WHERE UID={} AND UnitPartTypeId {} 7",
                other->_id, c.storedType == kBody ? "=" : "<"));
        }
        auto vm = StartOnRamp(1);
        FinishAll(*vm);
        for (int type = kEngine; type <= c.collectBefore; ++type)
            hub->CollectVehiclePart(PartOf(*vm, type));
        hub->company->Energy = 50;
        const int next = c.collectBefore + 1;
        Tap(1);
        EXPECT_TRUE(popups->IsPopupActive(c.notice));
        EXPECT_EQ(PartOf(*vm, next).Collected, 0);
        EXPECT_EQ(hub->company->Energy, 50);
        EXPECT_NE(Ramp(1)->vehicleModel, nullptr);
    }
}

} // namespace

namespace {

// Each of the ramp's actions that stores more than one statement, with the save refusing its
// last statement: nothing is stored, nothing charged (the save, the preferences file and
// memory are as before), and once the save takes writes again the same press does the action.
TEST_F(RampControllerTest, AnActionTheSaveRefusesStoresAndChargesNothingAndCanBePressedAgain) {
    struct Case {
        const char* name;
        const char* event; // the refused statement, on
        const char* table;
        std::function<void(VehicleModel&)> arrange;
        std::function<void()> press;
        // What memory holds of the action: equal before and after the refused press.
        std::function<std::string(const VehicleModel&)> held;
    };
    const auto parts = [this](const VehicleModel& vm) {
        std::string s = std::to_string(vm.DetachStarted) + (Ramp(1)->vehicleModel ? " on the ramp" : " gone");
        for (int type = kEngine; type <= kBody; ++type)
            if (const auto* p = vm.PartField(type); p && *p)
                s += fmt::format(" {}:{}:{}", type, (*p)->SecondsToDetach, (*p)->Collected);
        return s;
    };
    const auto finishSix = [this](VehicleModel& vm) {
        PlayerData::instance()->SetDiamonds(50);
        for (int type = kEngine; type < kBody; ++type)
            hub->VehiclePartDetachFinished(PartOf(vm, type));
    };
    const std::vector<Case> cases = {
        {"start dismantling, from the popup",
         "UPDATE",
         "Vehicles",
         {},
         [this] {
             if (!popups->IsPopupActive(PopupType::Ramp))
                 Tap(1);
             auto* popup = popups->GetPopupController<PopupController_Ramp>(PopupType::Ramp);
             ASSERT_NE(popup, nullptr);
             ASSERT_TRUE(popup->ButtonStartDetaching->isInteractable());
             popup->ButtonStartDetaching->onClick.invoke();
         },
         parts},
        {"finish the engine with diamonds", "UPDATE", "UnitParts",
         [this](VehicleModel&) {
             Ramp(1)->OnManageRamp(RampController::Action::StartDetaching);
             PlayerData::instance()->SetDiamonds(50);
         },
         [this] { Ramp(1)->OnManageRamp(RampController::Action::FinishEngineDetach); }, parts},
        {"finish the body with diamonds, its found items drawn", "INSERT", "VehicleWarehouseItems",
         [this, finishSix](VehicleModel& vm) {
             SetTutorialStep(RampController::kTutorialLastStep + 1);
             Ramp(1)->OnManageRamp(RampController::Action::StartDetaching);
             finishSix(vm);
         },
         [this] { Ramp(1)->OnManageRamp(RampController::Action::FinishBodyDetach); }, parts},
        {"finish the body with diamonds, the tutorial moved on", "UPDATE", "UnitParts",
         [this, finishSix](VehicleModel& vm) {
             SetTutorialStep(5);
             Ramp(1)->OnManageRamp(RampController::Action::StartDetaching);
             finishSix(vm);
         },
         [this] { Ramp(1)->OnManageRamp(RampController::Action::FinishBodyDetach); }, parts},
        {"collect the engine with its energy and points", "UPDATE OF Points", "Companies",
         [this](VehicleModel& vm) {
             Ramp(1)->OnManageRamp(RampController::Action::StartDetaching);
             FinishAll(vm);
         },
         [this] { Tap(1); }, parts},
        {"collect the body, which frees the ramp", "UPDATE", "Ramps",
         [this](VehicleModel& vm) {
             SetTutorialStep(6);
             Ramp(1)->OnManageRamp(RampController::Action::StartDetaching);
             FinishAll(vm);
             for (int type = kEngine; type < kBody; ++type)
                 hub->CollectVehiclePart(PartOf(vm, type));
         },
         [this] { Tap(1); }, parts},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFresh();
        hub->SetEnergy(50);
        auto vm = StoreOnRamp(1, 1);
        vm->vehicle = hub->GetVehicleById(1);
        Ramp(1)->AddVehicle(vm);
        if (c.arrange)
            c.arrange(*vm);
        popups->CloseAll();
        const Snapshot before = Take();
        const int levelBefore = hub->company->Level;
        const std::string heldBefore = c.held(*vm);

        Refuse(c.event, c.table);
        c.press();
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(c.held(*vm), heldBefore);
        for (PopupType t :
             {PopupType::NotEnoughDiamonds, PopupType::NotEnoughEnergy, PopupType::GeneralMessage})
            EXPECT_FALSE(popups->IsPopupActive(t)) << popupTypeName(t);

        Allow();
        c.press();
        const Snapshot after = Take();
        EXPECT_NE(after.rows, before.rows);
        EXPECT_NE(c.held(*vm), heldBefore);
        // Whatever it cost was charged once, in the save and in the file alike.
        EXPECT_EQ(after.energy, after.storedEnergy);
        EXPECT_EQ(after.diamonds, after.fileDiamonds);
        EXPECT_EQ(after.tutorialStep, after.fileTutorialStep);
        if (hub->company->Level == levelBefore) {
            EXPECT_TRUE(after.energy < before.energy || after.diamonds < before.diamonds);
        }
        Close();
    }
}

// The countdown's finish of the body and the found items it draws are one save: refused, the
// save holds neither, and the next start credits the body and draws its items.
TEST_F(RampControllerTest, TheCountdownStoresTheBodyAndItsFoundItemsTogether) {
    Open();
    auto vm = StartOnRamp(1);
    for (int type = kEngine; type < kBody; ++type)
        hub->VehiclePartDetachFinished(PartOf(*vm, type));
    StoreSeconds(*vm, kBody, 2);
    PartOf(*vm, kBody).SecondsToDetach = 2;
    const Snapshot before = Take();
    Refuse("INSERT", "VehicleWarehouseItems");
    run(2.0);
    EXPECT_EQ(PartOf(*vm, kBody).SecondsToDetach, 0);
    EXPECT_EQ(Take(), before);
    Allow();

    Reopen(LocalDateTime{2025, 3, 4, 10, 10, 0});
    EXPECT_EQ(PartOf(*Stored(*vm), kBody).SecondsToDetach, 0);
    EXPECT_FALSE(hub->GetFoundVehicleWarehouseItems(vm->_id).empty());
}

} // namespace

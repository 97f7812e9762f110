// Diagnosis and repair on the real yard: a level-6 company with the repair institute, a learned
// scanner kind in stock and a vehicle on ramp 1. A scan started from the ramp popup records the
// nine needs whatever the scanner; the ramp counts it down and the popup shows the repair panel;
// each part's repair takes its materials and energy as one action, or nothing at all.
#include "buildings/manufacture/ManufactureFactoryController.h"
#include "buildings/manufacture/PopupController_ManufactureController.h"
#include "core/Utils.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/model/UnitPartModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "support/RampYardFixture.h"
#include "support/TextFit.h"
#include "ui/localisation/Localise.h"
#include "yard/ramps/Row_DiagnosticScanner.h"
#include "yard/repair/PanelController_Repair.h"
#include "yard/repair/Row_RepairItem.h"
#include "yard/showroom/ShowRoomController.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace rm;

namespace {

using Action = PopupController_Ramp::OnClickManageRamp;

constexpr int kSteelPipe = 5, kNut = 4, kGear = 6, kGlass = 9, kWireRope = 11;
constexpr int kEngine = Vehicle::ENGINE_ID, kBattery = Vehicle::BATTERY_ID, kRims = Vehicle::RIMS_ID,
              kBrakes = Vehicle::BRAKES_ID, kWindows = Vehicle::WINDOWS_ID, kBody = Vehicle::BODY_ID;

// What every scan asks for, in the order it is stored: part type, material, count.
struct Need {
    int part;
    int material;
    int needed;
};
const std::vector<Need> kNineNeeds = {
    {kEngine, kSteelPipe, 15}, {kEngine, kNut, 20},    {kBattery, kNut, 5},
    {kRims, kGear, 6},         {kBrakes, kGear, 3},    {kBrakes, kNut, 4},
    {kWindows, kGlass, 8},     {kBody, kWireRope, 36}, {kBody, kGear, 16},
};
// Energy of each part's repair.
const std::map<int, int> kRepairEnergy = {{kEngine, 130}, {kBattery, 70}, {kRims, 110},
                                          {kBrakes, 90},  {kWindows, 95}, {kBody, 180}};

class RepairTest : public test::RampYardFixture {
  public:
    void SetUp() override { Begin(); }

    // The prepared company: level 6, plenty of energy, the institute, one scanner of `kindIndex`
    // (catalogue order), a vehicle on ramp 1 not being dismantled.
    void Begin(std::size_t kindIndex = 0) {
        OpenFresh();
        hub->company->Level = 6;
        hub->company->Energy = 2000;
        hub->SaveCompany();
        hub->dbManager->BuyRepairInstitute(1);
        ASSERT_LT(kindIndex, hub->InstituteUpgrades.size());
        kind = hub->InstituteUpgrades[kindIndex];
        hub->dbManager->AddRepairScanner(1, kind->id, 1);
        vm = StoreOnRamp(1, 1);
        vm->vehicle = hub->GetVehicleById(1);
        Ramp(1)->AddVehicle(vm);
    }

    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
        ASSERT_TRUE(button->isInteractable()) << button->gameObject().name();
        button->onClick.invoke();
    }
    PopupController_Ramp* Popup() {
        if (!popups->IsPopupActive(PopupType::Ramp)) {
            Ramp(1)->OpenManageRampPopup();
            frame();
        }
        return popups->GetPopupController<PopupController_Ramp>(PopupType::Ramp);
    }
    PanelController_Repair* Panel() { return test::Require(Popup()->repairPanel, "the repair panel"); }
    // Chooses the kind in the popup's list and presses its start.
    void StartScan() {
        PopupController_Ramp* p = Popup();
        Row_DiagnosticScanner* row = nullptr;
        for (Row_DiagnosticScanner* r : p->scannerRows())
            if (r->scannerModel->ScannerID == kind->id)
                row = r;
        ASSERT_NE(row, nullptr);
        Press(row->ButtonSelect);
        Press(p->ButtonStartDiagnostic);
    }
    // A scan started and run to its end by the ramp, the popup open on the results.
    void Diagnosed() {
        StartScan();
        ASSERT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
        Ramp(1)->runningRepairScannerModel->DurationLeft = 1;
        run(1.5);
        ASSERT_EQ(Ramp(1)->runningRepairScannerModel, nullptr);
    }
    void SetStock(int item, int count) {
        hub->dbManager->CreateCommand(fmt::format("DELETE FROM WarehouseItems WHERE ItemID = {}", item));
        hub->dbManager->CreateCommand(fmt::format(
            "INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES ({}, 1, {})", item, count));
    }
    // Every material of the nine needs at exactly what all of them take together.
    void StockForEverything() {
        std::map<int, int> all;
        for (const Need& n : kNineNeeds)
            all[n.material] += n.needed;
        for (const auto& [item, count] : all)
            SetStock(item, count);
    }
    int Stock(int item) {
        const std::string s =
            Scalar(fmt::format("SELECT ItemCount FROM WarehouseItems WHERE ItemID = {}", item));
        return s.empty() ? -1 : std::stoi(s);
    }
    // part type:material:needed:submitted of every stored need, in stored order.
    std::string StoredNeeds() {
        return Scalar(
            "SELECT group_concat(p.UnitPartTypeId || ':' || r.MaterialID || ':' || r.Needed || ':' || "
            "r.Submited, ',') FROM ScannerResults r JOIN UnitParts p ON p.UnitPartId = r.PartID "
            "ORDER BY r._id");
    }
    std::string Expected(std::initializer_list<int> metParts = {}) {
        std::string out;
        for (const Need& n : kNineNeeds) {
            const bool met = std::find(metParts.begin(), metParts.end(), n.part) != metParts.end();
            out += fmt::format("{}{}:{}:{}:{}", out.empty() ? "" : ",", n.part, n.material, n.needed,
                               met ? n.needed : 0);
        }
        return out;
    }
    float StoredDamage(int part) {
        return std::stof(Scalar(fmt::format("SELECT DamagePercent FROM UnitParts WHERE UID = {} AND "
                                            "UnitPartTypeId = {}",
                                            vm->_id, part)));
    }
    // The rows and balances a repair may change, straight from the save and memory.
    std::string RepairState() {
        return Scalar(
                   "SELECT ifnull((SELECT group_concat(Submited) FROM ScannerResults), '') || '|' || "
                   "ifnull((SELECT group_concat(DamagePercent) FROM UnitParts), '') || '|' || "
                   "ifnull((SELECT group_concat(ItemID || ':' || ItemCount) FROM WarehouseItems), '') || '|' "
                   "|| (SELECT Energy FROM Companies WHERE CID = 1)") +
               "|" + std::to_string(hub->company->Energy);
    }
    static ui::Button* RepairButton(const PanelController_Repair& panel, int part) {
        return test::Require(panel.Part(part), "a part row")->button;
    }
    static bool Shown(const ui::Button* b) { return b && b->gameObject().activeInHierarchy(); }

    std::shared_ptr<const InstituteUpgradeSO> kind;
    std::shared_ptr<VehicleModel> vm;
};

// ---- The scan --------------------------------------------------------------------------------

TEST_F(RepairTest, EveryScannerKindRecordsTheSameNineNeedsAgainstTheVehiclesNewParts) {
    const std::size_t kinds = hub->InstituteUpgrades.size();
    ASSERT_GE(kinds, 2u);
    for (std::size_t i = 0; i < kinds; ++i) {
        Begin(i);
        SCOPED_TRACE(kind->UpgradeName);
        const int energy = hub->company->Energy;
        StartScan();
        EXPECT_EQ(StoredNeeds(), Expected());
        EXPECT_EQ(Scalar("SELECT group_concat(DISTINCT ScannerID) FROM ScannerResults"),
                  std::to_string(kind->id));
        EXPECT_EQ(Scalar("SELECT count(*) FROM UnitParts WHERE UID = " + std::to_string(vm->_id)), "7")
            << "a vehicle never diagnosed gets its parts with the scan";
        EXPECT_EQ(Scalar("SELECT Total FROM RepairScanners WHERE ScannerID = " + std::to_string(kind->id)),
                  "0");
        EXPECT_EQ(hub->company->Energy, energy - kind->EnergyToUse);
        EXPECT_EQ(Scalar("SELECT Energy FROM Companies WHERE CID = 1"),
                  std::to_string(energy - kind->EnergyToUse));
        EXPECT_EQ(
            Scalar("SELECT Duration || ':' || DurationLeft || ':' || VehicleID FROM RunningRepairScanners"),
            fmt::format("{0}:{0}:{1}", kind->SecondsToUse, vm->_id));
        // The ramp counts it down and holds the parts the needs name.
        ASSERT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
        EXPECT_EQ(Ramp(1)->runningRepairScannerModel->ScannerID, kind->id);
        ASSERT_NE(vm->body, nullptr);
        EXPECT_TRUE(Popup()->ContainerRunningDiagnostic->activeInHierarchy());
    }
}

TEST_F(RepairTest, AScanTheSaveRefusesLeavesStockEnergyAndRowsUntouched) {
    const char* refused[] = {"INSERT ON ScannerResults", "INSERT ON RunningRepairScanners",
                             "UPDATE ON RepairScanners", "INSERT ON UnitParts"};
    for (const char* event : refused) {
        SCOPED_TRACE(event);
        Begin();
        const auto before = Take();
        const std::string needsBefore = Scalar("SELECT count(*) FROM ScannerResults");
        ASSERT_EQ(hub->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse BEFORE ") + event +
                                                " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
        StartScan();
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(Scalar("SELECT count(*) FROM ScannerResults"), needsBefore);
        EXPECT_EQ(Ramp(1)->runningRepairScannerModel, nullptr);
        EXPECT_EQ(vm->body, nullptr) << "no parts in memory the save does not hold";
        EXPECT_TRUE(Popup()->ContainerSelectDiagnostic->activeInHierarchy());
        EXPECT_FALSE(Popup()->ContainerRunningDiagnostic->activeInHierarchy());

        Allow();
        Press(Popup()->ButtonStartDiagnostic);
        EXPECT_EQ(StoredNeeds(), Expected());
        EXPECT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
    }
}

TEST_F(RepairTest, AScanThatWouldFindNothingNewIsRefusedAndChargesNothing) {
    struct Case {
        const char* name;
        std::function<void(RepairTest&)> arrange;
    };
    const Case cases[] = {
        {"below level 6", [](RepairTest& t) { t.hub->company->Level = 5; }},
        {"no scanner in stock", [](RepairTest& t) { t.hub->dbManager->AddRepairScanner(1, t.kind->id, 0); }},
        {"a vehicle being taken apart", [](RepairTest& t) { t.vm->DetachStarted = 1; }},
        {"a vehicle diagnosed already",
         [](RepairTest& t) { t.hub->AddScannerResult(t.vm->_id, 1, t.kind->id, kNut, 1); }},
        {"a scan of it running on the ramp",
         [](RepairTest& t) {
             RunningRepairScannerModel scan;
             scan.VehicleID = t.vm->_id;
             scan.RampID = t.Ramp(1)->rampModel->_id;
             scan.ScannerID = t.kind->id;
             t.hub->AddRunningRepairScanner(scan);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        c.arrange(*this);
        const auto before = Take();
        const std::string needs = Scalar("SELECT count(*) FROM ScannerResults");
        auto stock = std::make_shared<RepairScannerModel>();
        stock->ScannerID = kind->id;
        stock->Total = 1;
        stock->instituteUpgradeSO = kind;
        std::shared_ptr<RunningRepairScannerModel> started;
        EXPECT_EQ(hub->Run(hub->StartRepairScanAction(vm, Ramp(1)->rampModel->_id, stock, started)),
                  ActionOutcome::Refused);
        EXPECT_EQ(started, nullptr);
        EXPECT_EQ(Take(), before);
        EXPECT_EQ(Scalar("SELECT count(*) FROM ScannerResults"), needs);
    }
}

TEST_F(RepairTest, AScanStoredWithoutItsNeedsHasThemRecordedWhenTheRampTakesIt) {
    RunningRepairScannerModel scan;
    scan.VehicleID = vm->_id;
    scan.RampID = Ramp(1)->rampModel->_id;
    scan.ScannerID = kind->id;
    scan.Duration = scan.DurationLeft = 30;
    ASSERT_GE(hub->AddRunningRepairScanner(scan), 0);
    Ramp(1)->OnManageRamp(Action::StartDiagnosticScanner);
    ASSERT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
    EXPECT_EQ(StoredNeeds(), Expected());
    ASSERT_NE(vm->engine, nullptr) << "the ramp holds the parts the needs name";
    // Taken again, nothing is recorded twice.
    Ramp(1)->OnManageRamp(Action::StartDiagnosticScanner);
    EXPECT_EQ(StoredNeeds(), Expected());
}

TEST_F(RepairTest, TheRampCountsTheScanDownThenTheRowGoesAndThePanelShowsTheNeeds) {
    StartScan();
    PopupController_Ramp* p = Popup();
    // 24 minutes left: speeding up would take off 1440 x 0.33 = 475 s.
    Ramp(1)->runningRepairScannerModel->DurationLeft = 1441;
    run(1.0);
    EXPECT_EQ(p->RSReduceTimeLabel->text(), "Reduce Time: " + Utils::FormatSeconds(475));
    EXPECT_EQ(p->RSTimer->text(), "<sprite name=clock> " + Utils::FormatSeconds(1440));

    Ramp(1)->runningRepairScannerModel->DurationLeft = 2;
    run(2.5);
    EXPECT_EQ(Ramp(1)->runningRepairScannerModel, nullptr);
    EXPECT_EQ(Scalar("SELECT count(*) FROM RunningRepairScanners"), "0");
    EXPECT_FALSE(p->ContainerRunningDiagnostic->activeInHierarchy());
    EXPECT_TRUE(p->ContainerScannerResults->activeInHierarchy());
    EXPECT_TRUE(p->ButtonMoveToParkingSpot->isInteractable());
    const PanelController_Repair& panel = *Panel();
    EXPECT_TRUE(panel.gameObject().activeInHierarchy());
    EXPECT_EQ(panel.ItemRows(kEngine).size(), 2u);
    EXPECT_EQ(panel.ItemRows(kBody).size(), 2u);
    EXPECT_EQ(panel.ItemRows(kBattery).size(), 1u);
    EXPECT_EQ(panel.SRRepairBodyImage->sprite, vm->vehicle->damaged_body);

    // Opened again, the vehicle shows its needs instead of the scanner list.
    popups->CloseAll();
    p = Popup();
    EXPECT_TRUE(p->ContainerScannerResults->activeInHierarchy());
    EXPECT_FALSE(p->ContainerSelectDiagnostic->activeInHierarchy());
}

// ---- The panel and the repairs ---------------------------------------------------------------

TEST_F(RepairTest, EachMaterialShowsNeededAgainstHeldInRedUntilCovered) {
    SetStock(kNut, 30);
    SetStock(kSteelPipe, 3);
    Diagnosed();
    const PanelController_Repair& panel = *Panel();
    const auto engine = panel.ItemRows(kEngine);
    ASSERT_EQ(engine.size(), 2u);
    EXPECT_EQ(engine[0]->amount->text(), "<color=#FF151E>15/3");
    EXPECT_EQ(engine[1]->amount->text(), "<color=#02D600>20/30");
    EXPECT_EQ(engine[0]->image->sprite, hub->Warehouse_Key_Items.at(kSteelPipe)->ItemSprite);
    EXPECT_FALSE(panel.Part(kEngine)->hasItems);
    EXPECT_TRUE(panel.Part(kBattery)->hasItems);
    EXPECT_EQ(panel.ItemRows(kRims)[0]->amount->text(), "<color=#FF151E>6/0") << "none held counts as 0";
    for (const auto& [part, energy] : kRepairEnergy) {
        SCOPED_TRACE(part);
        EXPECT_EQ(panel.Part(part)->label->text(),
                  fmt::format("{}<br>{} <sprite name=energy>", Loc("repair"), energy));
        EXPECT_TRUE(Shown(RepairButton(panel, part)));
    }
}

TEST_F(RepairTest, TheEngineWith30NutAnd15SteelPipeLeaves10And0AndTakes130Energy) {
    SetStock(kNut, 30);
    SetStock(kSteelPipe, 15);
    Diagnosed();
    const int energy = hub->company->Energy;
    const auto points = hub->company->Points;
    Press(RepairButton(*Panel(), kEngine));
    EXPECT_EQ(Stock(kNut), 10);
    EXPECT_EQ(Stock(kSteelPipe), 0);
    EXPECT_EQ(hub->company->Energy, energy - 130);
    EXPECT_EQ(Scalar("SELECT Energy FROM Companies WHERE CID = 1"), std::to_string(energy - 130));
    EXPECT_EQ(StoredNeeds(), Expected({kEngine}));
    EXPECT_FLOAT_EQ(StoredDamage(kEngine), 0.f);
    EXPECT_FLOAT_EQ(vm->engine->DamagePercent, 0.f);
    EXPECT_GT(StoredDamage(kBattery), 0.f);
    // Its needs met, the engine shows no button; the battery's 5 Nut are still there to take.
    const PanelController_Repair& panel = *Panel();
    EXPECT_FALSE(Shown(RepairButton(panel, kEngine)));
    EXPECT_TRUE(panel.Part(kEngine)->doneLabel->gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(RepairButton(panel, kBattery)));
    EXPECT_EQ(hub->company->Points, points) << "a repair earns no level points";
}

TEST_F(RepairTest, ExactlyTheNeededMaterialsRepairAPartAndOneShortDoesNothing) {
    struct Case {
        int part;
        int shortOf; // a material held one short, or 0
    };
    const Case cases[] = {{kEngine, 0},     {kEngine, kNut},    {kEngine, kSteelPipe}, {kBattery, 0},
                          {kBattery, kNut}, {kRims, 0},         {kRims, kGear},        {kBrakes, 0},
                          {kBrakes, kGear}, {kBrakes, kNut},    {kWindows, 0},         {kWindows, kGlass},
                          {kBody, 0},       {kBody, kWireRope}, {kBody, kGear}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("part {} short of {}", c.part, c.shortOf));
        Begin();
        for (const Need& n : kNineNeeds)
            if (n.part == c.part)
                SetStock(n.material, n.needed - (n.material == c.shortOf ? 1 : 0));
        Diagnosed();
        const std::string before = RepairState();
        Press(RepairButton(*Panel(), c.part));
        if (c.shortOf) {
            EXPECT_EQ(RepairState(), before);
            EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughEnergy));
            EXPECT_TRUE(Shown(RepairButton(*Panel(), c.part)));
        } else {
            EXPECT_NE(RepairState(), before);
            EXPECT_FLOAT_EQ(StoredDamage(c.part), 0.f);
            for (const Need& n : kNineNeeds) {
                if (n.part == c.part) {
                    EXPECT_EQ(Stock(n.material), 0) << n.material;
                }
            }
            EXPECT_FALSE(Shown(RepairButton(*Panel(), c.part)));
        }
    }
}

TEST_F(RepairTest, TooLittleEnergyOpensTheEnergyPromptAndChangesNothing) {
    StockForEverything();
    Diagnosed();
    hub->company->Energy = 129;
    hub->SaveCompany();
    const std::string before = RepairState();
    Press(RepairButton(*Panel(), kEngine));
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughEnergy));
    EXPECT_EQ(RepairState(), before);
}

TEST_F(RepairTest, ARepairTheSaveRefusesTakesNoEnergyAndNoMaterials) {
    const char* refused[] = {"UPDATE ON UnitParts", "UPDATE ON ScannerResults", "UPDATE ON WarehouseItems"};
    for (const char* event : refused) {
        SCOPED_TRACE(event);
        Begin();
        StockForEverything();
        Diagnosed();
        const std::string before = RepairState();
        const auto balances = Take();
        ASSERT_EQ(hub->dbManager->CreateCommand(std::string("CREATE TRIGGER refuse BEFORE ") + event +
                                                " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0);
        Press(RepairButton(*Panel(), kEngine));
        EXPECT_EQ(RepairState(), before);
        EXPECT_EQ(Take(), balances);
        EXPECT_GT(vm->engine->DamagePercent, 0.f);
        EXPECT_TRUE(Shown(RepairButton(*Panel(), kEngine)));

        Allow();
        Press(RepairButton(*Panel(), kEngine));
        EXPECT_EQ(StoredNeeds(), Expected({kEngine}));
        EXPECT_FALSE(Shown(RepairButton(*Panel(), kEngine)));
    }
}

TEST_F(RepairTest, TheBodysRepairShowsTheRepairedPictureAtOnceAndTheLastRepairTheRepairedState) {
    StockForEverything();
    Diagnosed();
    PopupController_Ramp* p = Popup();
    const std::string repaired = vm->vehicle->repaired;
    const auto rampPicture = [this] {
        return test::Require(Ramp(1)->goBody, "the vehicle's picture")
            ->getComponent<SpriteRenderer>()
            ->sprite();
    };
    ASSERT_NE(rampPicture(), repaired);

    Press(RepairButton(*Panel(), kBody));
    EXPECT_EQ(rampPicture(), repaired) << "the ramp shows it without waiting for a step";
    EXPECT_EQ(p->BodyImage->sprite, repaired);
    EXPECT_FLOAT_EQ(Ramp(1)->vehicleModel->body->DamagePercent, 0.f);

    const int order[] = {kWindows, kEngine, kBrakes, kRims, kBattery};
    for (int part : order) {
        EXPECT_FALSE(Panel()->IsRepaired());
        EXPECT_FALSE(Panel()->ContainerVehicleRepaired->activeInHierarchy());
        Press(RepairButton(*Panel(), part));
    }
    EXPECT_TRUE(Panel()->IsRepaired());
    EXPECT_TRUE(Panel()->ContainerVehicleRepaired->activeInHierarchy());
    EXPECT_FALSE(Panel()->gameObject().activeInHierarchy());
    EXPECT_EQ(StoredNeeds(), Expected({kEngine, kBattery, kRims, kBrakes, kWindows, kBody}));
    for (const Need& n : kNineNeeds)
        EXPECT_EQ(Stock(n.material), 0);

    // Opened again it is still the repaired state, with the way to the showroom.
    popups->CloseAll();
    EXPECT_TRUE(Popup()->repairPanel->ContainerVehicleRepaired->activeInHierarchy());
    EXPECT_TRUE(Shown(Popup()->repairPanel->ButtonSendToShowroom));
}

TEST_F(RepairTest, TheSendToShowroomButtonAsksTheRampToMoveTheVehicle) {
    // A showroom bought, in the yard: the button's way on is the ramp's move.
    game::GameFeatures().only({"showroom"}).registerPopups(*popups);
    hub->dbManager->CreateCommand("INSERT INTO ShowRoom (CID, Level, Status) VALUES (1, 1, 100)");
    scene->createObject("Showroom")->addComponent<ShowRoomController>();
    frame();
    StockForEverything();
    Diagnosed();
    for (const auto& [part, energy] : kRepairEnergy)
        Press(RepairButton(*Panel(), part));
    popups->CloseAll();
    std::vector<Action> sent;
    OpenManageRamp(vm, Ramp(1)->rampModel.get(), nullptr, Ramp(1)->timerEvent,
                   [&sent](Action a) { sent.push_back(a); });
    frame();
    Press(Popup()->repairPanel->ButtonSendToShowroom);
    EXPECT_EQ(sent, std::vector<Action>{Action::MoveVehicleToShowroom});
}

TEST_F(RepairTest, AMaterialsButtonOpensTheFactoryOnItAndItsAnswerFillsThePanelAgain) {
    game::GameFeatures().only({"manufacture"}).registerPopups(*popups);
    hub->dbManager->CreateCommand("INSERT INTO ManufactureFactory (CID, Status) VALUES (1, 100)");
    auto* factory = scene->createObject("ManufactureFactory")->addComponent<ManufactureFactoryController>();
    frame();
    SetStock(kGlass, 2);
    Diagnosed();
    const auto windows = Panel()->ItemRows(kWindows);
    ASSERT_EQ(windows.size(), 1u);
    Press(windows[0]->button);
    ASSERT_TRUE(popups->IsPopupActive(PopupType::ManufactureFactory)) << "factory " << factory->Owned();
    auto* made =
        popups->GetPopupController<PopupController_ManufactureController>(PopupType::ManufactureFactory);
    ASSERT_NE(made->goToItem, nullptr);
    EXPECT_EQ(made->goToItem->ItemID, kGlass);

    SetStock(kGlass, 8);
    made->OnClickClose();
    EXPECT_EQ(Panel()->ItemRows(kWindows).at(0)->amount->text(), "<color=#02D600>8/8");
    EXPECT_TRUE(Panel()->Part(kWindows)->hasItems);
}

// ---- Saves that no longer match ---------------------------------------------------------------

TEST_F(RepairTest, ANeedNamingAnItemTheCatalogueLacksIsLeftOutAndThePartStillRepairs) {
    StockForEverything();
    Diagnosed();
    hub->dbManager->CreateCommand("UPDATE ScannerResults SET MaterialID = 9999 WHERE MaterialID = " +
                                  std::to_string(kWireRope));
    popups->CloseAll();
    const PanelController_Repair& panel = *Panel();
    EXPECT_EQ(panel.ItemRows(kBody).size(), 1u);
    EXPECT_EQ(panel.Part(kBody)->needed, 16);
    Press(RepairButton(panel, kBody));
    EXPECT_FLOAT_EQ(StoredDamage(kBody), 0.f);
    EXPECT_EQ(Stock(kWireRope), 36) << "nothing taken for the item the catalogue lacks";
    EXPECT_EQ(Scalar("SELECT group_concat(Submited) FROM ScannerResults WHERE MaterialID = 9999"), "36");
}

} // namespace

// The panel's texts in every language at both window sizes: the materials' make buttons were
// too narrow for their word (French "Fabriquer" ran over the count beside it), the Russian
// "repaired" broke in the middle of the word and the Russian battery did not fit its column.
// Each must sit on its line inside its box, shrunk no further than three fifths of its size and
// never under 20 units.
TEST_F(RepairTest, ThePanelsTextsFitTheirBoxesInEveryLanguage) {
    const test::ShippedFonts fonts(*scene);
    StockForEverything();
    Diagnosed();
    Press(RepairButton(*Panel(), kBody)); // one part shows its "repaired" word
    std::vector<std::string> misfits;
    test::EveryLanguageAndSize(
        *scene, [this] { frame(); },
        [&](const std::string& where) {
            for (std::string& m : test::Misfits(Panel()->gameObject(), where))
                misfits.push_back(std::move(m));
            // The vehicle's figures beside the panel: a caption and its figure share one row and
            // must not run into each other (the French dismantling time did).
            for (ui::Label* value :
                 {Popup()->CarPrice, Popup()->CarTimeToDetach, Popup()->CarEnergyToDetach}) {
                GameObject* row = value->gameObject().parent();
                GameObject* captionObject = row->find(value->gameObject().name() + "Caption");
                ASSERT_NE(captionObject, nullptr) << value->gameObject().name();
                auto* caption = captionObject->getComponent<ui::Label>();
                const float used = caption->currentLayout().width + value->currentLayout().width;
                const float room = row->getComponent<ui::RectTransform>()->size().x - 2 * 28 - 12;
                if (used > room)
                    misfits.push_back(fmt::format("{} {}: \"{}\" and \"{}\" take {} of {}", where,
                                                  row->name(), caption->text(), value->text(), used, room));
            }
        });
    EXPECT_TRUE(misfits.empty()) << fmt::format("{}", fmt::join(misfits, "\n"));
}

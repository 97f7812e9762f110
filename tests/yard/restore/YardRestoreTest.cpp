// The yard as a second start finds it: the time away credited to a vehicle being taken apart
// and to a running scan, the tutorial pages reopened, the look by level, and saves the
// catalogue or the parts no longer match.
#include "core/model/Ramp.h"
#include "core/model/RunningRepairScannerModel.h"
#include "engine/io/DurableWrite.h"
#include "support/RampYardFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using namespace rm;

namespace {

constexpr int kEngine = Vehicle::ENGINE_ID;
constexpr int kBody = Vehicle::BODY_ID;

LocalDateTime SecondsAfterStart(int seconds) {
    return WallClock::fromSeconds(
        static_cast<double>(WallClock::toSeconds(test::RampYardFixture::kStart) + seconds));
}

constexpr int kBoxTruck = 12;

class YardRestoreTest : public test::RampYardFixture {
  protected:
    // A vehicle on ramp 1 whose dismantling started at kStart, with these stored seconds per
    // part (engine first), then the game closed. The box truck (12): each part's seconds here
    // are within its own duration, as a save holds them (more would be read as the whole).
    std::shared_ptr<VehicleModel> StartedWith(const std::vector<int>& seconds, int collectedType = 0) {
        auto vm = StartOnRamp(1, kBoxTruck);
        for (int type = kEngine; type <= kBody; ++type)
            StoreSeconds(*vm, type, seconds.at(static_cast<std::size_t>(type - 1)));
        if (collectedType)
            StoreCollected(*vm, collectedType);
        return vm;
    }
};

TEST_F(YardRestoreTest, TheTimeAwayFinishesThePartsWhoseRunningSumItPassesStrictly) {
    struct Case {
        const char* name;
        std::vector<int> seconds; // engine, battery, rims, brakes, windows, fluid, body
        int collected;            // a part stored as collected, or 0
        std::vector<int> finished;
    };
    const std::vector<Case> cases = {
        {"engine, battery and rims pass; brakes 15 do not", {30, 40, 20, 15, 150, 150, 150}, 0, {1, 2, 3}},
        {"brakes 9 pass too (100 > 99)", {30, 40, 20, 9, 150, 150, 150}, 0, {1, 2, 3, 4}},
        {"a threshold equal to the time is not finished", {30, 40, 30, 150, 150, 150, 150}, 0, {1, 2}},
        {"a collected part is never finished again", {30, 40, 20, 15, 150, 150, 150}, kEngine, {2, 3}},
        {"a part finished before adds nothing", {0, 40, 20, 39, 150, 150, 150}, 0, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFresh();
        auto vm = StartedWith(c.seconds, c.collected);
        Reopen(SecondsAfterStart(100));
        const auto stored = Stored(*vm);
        for (int type = kEngine; type <= kBody; ++type) {
            const bool finished = std::find(c.finished.begin(), c.finished.end(), type) != c.finished.end();
            const int before = c.seconds.at(static_cast<std::size_t>(type - 1));
            EXPECT_EQ((*stored->PartField(type))->SecondsToDetach, finished ? 0 : before) << "type " << type;
        }
        // The ramp holds the caught-up vehicle and shows the finished parts' pictures.
        const auto& onRamp = Ramp(1)->vehicleModel;
        ASSERT_NE(onRamp, nullptr);
        EXPECT_EQ(onRamp->engine->SecondsToDetach, (*stored->PartField(kEngine))->SecondsToDetach);
        EXPECT_EQ(Ramp(1)->goBattery->activeSelf(), true);
    }
}

TEST_F(YardRestoreTest, ABodyFinishedWhileAwayMovesTutorialStepFiveOnToSix) {
    struct Case {
        int step;
        int stepAfter;
        int pageShown;
    };
    for (const Case& c : std::vector<Case>{{5, 6, 6}, {7, 7, 0}}) {
        SCOPED_TRACE(c.step);
        OpenFresh();
        SetTutorialStep(c.step);
        auto vm = StartedWith({1, 1, 1, 1, 1, 1, 1});
        Reopen(SecondsAfterStart(60));
        EXPECT_EQ((*Stored(*vm)->PartField(kBody))->SecondsToDetach, 0);
        EXPECT_FALSE(hub->GetFoundVehicleWarehouseItems(vm->_id).empty());
        EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), c.stepAfter);
        EXPECT_EQ(TutorialPageShown(), c.pageShown);
    }
}

TEST_F(YardRestoreTest, ARunningScanLosesItsTimeAwayAndEndsWhenItRanOut) {
    struct Case {
        int durationLeft;
        bool reducedBefore;            // a third bought off with diamonds before the game closed
        std::optional<int> shownAfter; // none: deleted
    };
    // The reduction lives in memory only: the restart counts from the stored duration and start.
    for (const Case& c : std::vector<Case>{
             {50, false, std::nullopt}, {100, false, 20}, {80, false, std::nullopt}, {100, true, 20}}) {
        SCOPED_TRACE(testing::Message() << c.durationLeft << (c.reducedBefore ? " reduced" : ""));
        OpenFresh();
        auto vm = StoreOnRamp(1, 1);
        RunningRepairScannerModel scan;
        scan.CID = 1;
        scan.VehicleID = vm->_id;
        scan.RampID = Ramp(1)->rampModel->_id;
        scan.Duration = c.durationLeft;
        scan.DurationLeft = c.durationLeft;
        hub->dbManager->AddRunningRepairScanner(scan); // started at kStart
        if (c.reducedBefore) {
            vm->vehicle = hub->GetVehicleById(1);
            Ramp(1)->AddVehicle(vm);
            Ramp(1)->OnManageRamp(RampController::Action::StartDiagnosticScanner);
            PlayerData::instance()->SetDiamonds(5);
            Ramp(1)->OnManageRamp(RampController::Action::ReduceDiagnosticTime);
            ASSERT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
            ASSERT_EQ(Ramp(1)->runningRepairScannerModel->DurationLeft, c.durationLeft - c.durationLeft / 3);
        }
        Reopen(SecondsAfterStart(80));
        const auto stored = hub->GetRunningRepairScanner(Ramp(1)->rampModel->_id);
        if (c.shownAfter) {
            ASSERT_NE(Ramp(1)->runningRepairScannerModel, nullptr);
            EXPECT_EQ(Ramp(1)->runningRepairScannerModel->DurationLeft, *c.shownAfter);
            ASSERT_NE(stored, nullptr);
            EXPECT_EQ(stored->DurationLeft, c.durationLeft) << "the catch-up is in memory only";
        } else {
            EXPECT_EQ(Ramp(1)->runningRepairScannerModel, nullptr);
            EXPECT_EQ(stored, nullptr);
        }
    }
}

TEST_F(YardRestoreTest, AScanRowOfAVehicleNoLongerOnTheRampIsRemovedAtStart) {
    for (const bool vehicleOnRamp : {false, true}) {
        SCOPED_TRACE(vehicleOnRamp ? "the ramp holds another vehicle" : "the ramp holds none");
        OpenFresh();
        const int rampRecord = Ramp(1)->rampModel->_id;
        if (vehicleOnRamp)
            StoreOnRamp(1, 1);
        RunningRepairScannerModel scan;
        scan.CID = 1;
        scan.VehicleID = 4242;
        scan.RampID = rampRecord;
        scan.Duration = scan.DurationLeft = 600;
        ASSERT_EQ(hub->dbManager->AddRunningRepairScanner(scan), 0);
        Reopen(SecondsAfterStart(10));
        EXPECT_EQ(hub->GetRunningRepairScanner(rampRecord), nullptr);
        EXPECT_EQ(Ramp(1)->runningRepairScannerModel, nullptr);
        EXPECT_EQ(Ramp(1)->vehicleModel != nullptr, vehicleOnRamp);
        // The ramp's clock runs over it without harm.
        run(2.0);
    }
}

TEST_F(YardRestoreTest, TheTutorialPageOfStepTwoOrThreeOpensAtStart) {
    for (int step : {1, 2, 3, 4}) {
        SCOPED_TRACE(step);
        OpenFresh();
        SetTutorialStep(step);
        Reopen(SecondsAfterStart(10));
        EXPECT_EQ(TutorialPageShown(), step == 2 || step == 3 ? step : 0);
    }
}

TEST_F(YardRestoreTest, OwnedRampsAreLitAndBuyButtonsFollowTheLevel) {
    Open();
    ASSERT_EQ(hub->company->Level, 1);
    struct Case {
        int ramp;
        bool owned;
        bool buyButton;
    };
    // Ramp 1 comes with the company; ramp 2 opens at level 3.
    for (const Case& c : std::vector<Case>{{1, true, false}, {2, false, false}, {5, false, false}}) {
        SCOPED_TRACE(c.ramp);
        RampController* r = Ramp(c.ramp);
        EXPECT_EQ(r->owned, c.owned);
        EXPECT_FLOAT_EQ(Alpha(&r->gameObject()), c.owned ? 1.f : RampController::kNotOwnedAlpha);
        EXPECT_FLOAT_EQ(Alpha(r->ExtraPillar), c.owned ? 1.f : RampController::kNotOwnedAlpha);
        EXPECT_EQ(r->BuyButton->activeSelf(), c.buyButton);
    }
    // The rise to level 3 through the hub's own points.
    for (int i = 0; i < 10 && hub->company->Level < 3; ++i)
        hub->SetLevelPoints(1000);
    ASSERT_EQ(hub->company->Level, 3);
    EXPECT_TRUE(Ramp(2)->BuyButton->activeSelf());
    EXPECT_FALSE(Ramp(5)->BuyButton->activeSelf());
    EXPECT_FALSE(Ramp(1)->BuyButton->activeSelf());
}

TEST_F(YardRestoreTest, AnOwnedSpotWithItsVehicleIsRestoredOnceWithItsBuyButtonHidden) {
    Open();
    auto vm = hub->dbManager->BuyVehicle(1, 1, 300, 1);
    hub->dbManager->MoveVehicleToParkingSlot(1, vm->_id, 1, 1);
    Reopen(SecondsAfterStart(10));
    ParkingSpotController* spot = Spot(1);
    ASSERT_NE(spot->vehicleModel, nullptr);
    int pictures = 0;
    for (const GameObject* child : spot->gameObject().children())
        pictures += child->name() == "Vehicle";
    EXPECT_EQ(pictures, 1);
    EXPECT_FALSE(spot->BuyButton->activeSelf());
    // Asked again (the spot's own start does so when the restore did not), nothing doubles.
    spot->Restore();
    pictures = 0;
    for (const GameObject* child : spot->gameObject().children())
        pictures += child->name() == "Vehicle";
    EXPECT_EQ(pictures, 1);
}

TEST_F(YardRestoreTest, ASpotWhoseRowCannotBeReadStopsTheStart) {
    OpenFresh();
    Close();
    {
        // The rows still there, but every read of them fails as a damaged page would.
        SQLite::Database raw((dir / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        raw.exec("ALTER TABLE ParkingSlots RENAME TO KeptSlots");
        raw.exec("CREATE VIEW ParkingSlots AS SELECT _id, PSI, CID, BID, Vehicles_id, "
                 "abs(-9223372036854775808) AS Level FROM KeptSlots");
    }
    WallClock::simulate(SecondsAfterStart(10));
    Open(/*mustStart=*/false);
    ASSERT_FALSE(hub->StartupComplete()) << "a spot shown as not owned could be bought twice";
    EXPECT_NE(hub->StartupError().find("integer overflow"), std::string::npos) << hub->StartupError();
}

TEST_F(YardRestoreTest, SavesThatNoLongerMatchRestoreWithoutCrashing) {
    struct Case {
        const char* name;
        std::function<void(YardRestoreTest&)> arrange;
        bool vehicleOnRamp;
        bool picture;
        bool rowHoldsVehicle = true; // the ramp's row still names a vehicle after the restore
    };
    const std::vector<Case> cases = {
        {"a catalogue id that no longer exists",
         [](YardRestoreTest& t) {
             auto vm = t.StoreOnRamp(1, 1);
             t.hub->dbManager->CreateCommand("UPDATE Vehicles SET BID=999 WHERE _id=" +
                                             std::to_string(vm->_id));
             t.hub->dbManager->CreateCommand("UPDATE Ramps SET BID=999 WHERE RID=1");
         },
         true, false},
        {"a started vehicle with only some of its parts",
         [](YardRestoreTest& t) {
             auto vm = t.StartOnRamp(1);
             t.hub->dbManager->CreateCommand("DELETE FROM UnitParts WHERE UnitPartTypeId > 3 AND UID=" +
                                             std::to_string(vm->_id));
         },
         true, true},
        {"a ramp row naming a vehicle row that is gone",
         [](YardRestoreTest& t) {
             t.hub->dbManager->CreateCommand("UPDATE Ramps SET BID=1, Vehicles_id=4242 WHERE RID=1");
         },
         false, false},
        {"a stripped vehicle whose ramp was not cleared",
         [](YardRestoreTest& t) {
             auto vm = t.StartOnRamp(1);
             for (int type = kEngine; type <= kBody; ++type) {
                 t.StoreSeconds(*vm, type, 0);
                 t.StoreCollected(*vm, type);
             }
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenFresh();
        c.arrange(*this);
        Reopen(SecondsAfterStart(3600));
        EXPECT_TRUE(Ramp(1)->owned);
        EXPECT_EQ(Ramp(1)->vehicleModel != nullptr, c.vehicleOnRamp);
        EXPECT_EQ(Ramp(1)->goBody != nullptr, c.picture);
        EXPECT_EQ(hub->GetRampModelById(1)->Vehicles_id != 0, c.rowHoldsVehicle);
        // The ramp's clock runs over it without harm.
        run(2.0);
    }
}

} // namespace

namespace {

// The restore and its time-away credit are one unit: the save refusing the found items of a
// body finished while away keeps none of the credit (nor the tutorial step it moves on), and
// the next start, with the save taking writes again, credits all of it.
TEST_F(YardRestoreTest, ARestoreTheSaveRefusesKeepsNothingOfItsCredit) {
    Open();
    SetTutorialStep(5);
    auto vm = StartedWith({1, 1, 1, 1, 1, 1, 1});
    Refuse("INSERT", "VehicleWarehouseItems");
    const std::string partsBefore = Scalar("SELECT group_concat(SecondsToDetach) FROM UnitParts");
    ASSERT_EQ(partsBefore, "1,1,1,1,1,1,1");

    Reopen(SecondsAfterStart(365 * 86400));
    EXPECT_EQ(Scalar("SELECT group_concat(SecondsToDetach) FROM UnitParts"), partsBefore);
    EXPECT_EQ(Scalar("SELECT count(*) FROM VehicleWarehouseItems"), "0");
    EXPECT_EQ(FileData().GetTutorialStep(), 5);
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 5);
    Allow();

    Reopen(SecondsAfterStart(365 * 86400 + 60));
    EXPECT_EQ(Scalar("SELECT group_concat(SecondsToDetach) FROM UnitParts"), "0,0,0,0,0,0,0");
    EXPECT_NE(Scalar("SELECT count(*) FROM VehicleWarehouseItems"), "0");
    EXPECT_EQ(FileData().GetTutorialStep(), 6);
}

// A year away that finishes every part and draws the found items writes to the disk as often
// as a minute away that finishes nothing.
TEST_F(YardRestoreTest, AYearAwayMakesNoMoreDurableWritesThanAMinute) {
    struct Case {
        int secondsAway;
        bool everyPartFinished;
    };
    std::vector<long> writes;
    for (const Case& c : {Case{60, false}, Case{365 * 86400, true}}) {
        SCOPED_TRACE(c.secondsAway);
        OpenFresh();
        SetTutorialStep(RampController::kTutorialLastStep + 1);
        auto vm = StartedWith({100, 100, 100, 100, 100, 100, 100});
        Close();
        const long before = durable::WriteCount();
        Reopen(SecondsAfterStart(c.secondsAway));
        writes.push_back(durable::WriteCount() - before);
        EXPECT_EQ(Stored(*vm)->DetachFinished(), c.everyPartFinished);
    }
    EXPECT_EQ(writes[1], writes[0]);
}

} // namespace

// The vehicle press in the whole game, headless: the popup's labels and upgrades with their
// prompts, jobs on the wall clock with the speed bonus, the paid finish and the paid second
// job, collecting into the warehouse (and a full one), time away across a restart, the
// tutorial steps, a job whose vehicle is gone, the full-storage notice and the driver's key.
#include "buildings/press/CarBalerController.h"
#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"
#include "buildings/press/PopupController_VehiclePress.h"
#include "buildings/press/Row_PressJob.h"
#include "buildings/press/Row_Vehicle_For_PressJob.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/model/Vehicle.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/WarehouseModel.h"
#include "core/persistence/DbManager.h"
#include "core/press/PressFixture.h"
#include "core/press/PressJobNotification.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/io/DurableWrite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxNotificationsManager.h"
#include "services/notifications/VxPendingNotification.h"
#include "support/CaseName.h"
#include "support/SaveRefusal.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

constexpr int kFps = 60;

class VehiclePressTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(startupError.empty()) << startupError;
        Wire();
    }

    // The notification hooks record what the press asks for and pass it on to the game's own
    // notifications.
    void Wire() {
        hub = DataManager::instance();
        popups = PopupsManager::instance();
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(popups, nullptr);
        ASSERT_NE(hub->VehiclePressBuilding, nullptr);
        save.file = data.path() / "db.sqlite";
        auto schedule = hub->schedulePressJobNotification;
        auto cancel = hub->cancelPressJobNotification;
        ASSERT_TRUE(schedule && cancel);
        hub->schedulePressJobNotification = [this, schedule](const std::string& key, const std::string& title,
                                                             const std::string& body, int seconds) {
            scheduled.push_back({key, seconds});
            schedule(key, title, body, seconds);
        };
        hub->cancelPressJobNotification = [this, cancel](const std::string& key) {
            cancelled.push_back(key);
            cancel(key);
        };
        car = hub->Vehicles.front();
        PlayerData::instance()->SetTutorialStep(20); // past the tutorial unless a test sets it
    }

    void Frames(int n) { runner->runFrames(n); }
    void Seconds(int s) { Frames(s * kFps); }

    PopupController_VehiclePress* OpenPress() {
        hub->VehiclePressBuilding->OnClick();
        Frames(1);
        return PopupController_VehiclePress::Shown();
    }
    static void Press(ui::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isInteractable()) << button->gameObject().name();
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name();
        button->onClick.invoke();
    }
    // The job length of the test car at the press's current speed, by the rule itself.
    int JobSeconds() const {
        const int d = car->PressDurationSeconds;
        return d - d * hub->VehiclePress->GetCurrentPressSpeed() / 100;
    }
    // A body in storage, then a job started with it through the popup.
    PopupController_VehiclePress* StartJob() {
        AddWaitingBody(*hub->dbManager, car->id);
        PopupController_VehiclePress* p = PopupController_VehiclePress::Shown();
        if (!p)
            p = OpenPress();
        if (!p)
            return nullptr;
        p->OnClickAddToPress();
        if (p->UnlockOverlay->activeSelf())
            p->OnClickUnlockButton();
        if (p->vehicleRows().empty())
            return nullptr;
        p->vehicleRows().front()->AddButtonInner->onClick.invoke();
        return p;
    }
    void SetMoney(float money) { hub->SetMoney(money - hub->company->Money); }
    void SetDiamonds(int diamonds) { hub->SetDiamonds(diamonds - PlayerData::instance()->GetDiamonds()); }
    int Diamonds() const { return PlayerData::instance()->GetDiamonds(); }
    int StoredTimeLeft(int jobId) const {
        return save.Int(fmt::format("SELECT PressTimeLeft FROM VehiclePressJobs WHERE _id={}", jobId));
    }

    // The game's queued notifications with that id.
    int Pending(std::int32_t id) const {
        const VxNotificationsConsole* console = VxNotificationsConsole::instance();
        if (!console || !console->manager)
            return -1;
        int n = 0;
        for (const auto& p : console->manager->PendingNotifications())
            if (p && p->Notification && p->Notification->Id == id)
                ++n;
        return n;
    }

    struct Scheduled {
        std::string key;
        int seconds;
    };

    DataManager* hub = nullptr;
    PopupsManager* popups = nullptr;
    std::shared_ptr<const Vehicle> car;
    SaveFile save;
    std::vector<Scheduled> scheduled;
    std::vector<std::string> cancelled;
};

TEST_F(VehiclePressTest, TheLabelsShowBothTracksAndTheWaitingBodies) {
    AddWaitingBody(*hub->dbManager, car->id);
    AddWaitingBody(*hub->dbManager, car->id);
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->LabelStorage->text(), "<sprite name=warehouse>" + Loc("storage") + " <b>2/6</b>");
    EXPECT_EQ(p->LabelStorageLevel->text(), "<sprite name=level>" + Loc("level") + " <b>1</b>");
    EXPECT_EQ(p->LabelUpgradeButtonStorageLevel->text(),
              "<sprite name=rocket>" + Loc("upgrade_for") + " 1000  <sprite name=dollar>");
    EXPECT_EQ(p->LabelPressSpeedLevel->text(), "<sprite name=level>" + Loc("level") + " <b>1</b>");
    EXPECT_EQ(p->LabelPressSpeedPercent->text(), Loc("speed") + " 0%");
    EXPECT_EQ(p->LabelUpgradeButtonPressSpeed->text(),
              "<sprite name=rocket>" + Loc("upgrade_for") + " 1000  <sprite name=dollar>");
    EXPECT_TRUE(p->jobRows().empty());
    EXPECT_TRUE(p->ButtonAddToPress->gameObject().activeSelf());
    EXPECT_FALSE(p->ButtonCancelAddToPress->gameObject().activeSelf());
}

struct UpgradeCase {
    const char* name;
    bool storage;
    int level;   // the track's level before
    float money; // balances before
    int diamonds;
    bool upgrades;
    PopupType prompt; // when it does not
};

class VehiclePressUpgrade : public VehiclePressTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(VehiclePressUpgrade, ChecksTheBalanceInTheTracksCurrencyFirst) {
    const UpgradeCase c = GetParam();
    (c.storage ? hub->VehiclePress->StorageLevel : hub->VehiclePress->PressSpeed) = c.level;
    save.Exec(
        fmt::format("UPDATE VehiclePress SET {}={}", c.storage ? "StorageLevel" : "PressSpeed", c.level));
    SetMoney(c.money);
    SetDiamonds(c.diamonds);
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    Press(c.storage ? p->ButtonUpgradeStorageLevel : p->ButtonUpgradePressSpeed);

    const int level = c.level + (c.upgrades ? 1 : 0);
    EXPECT_EQ(c.storage ? hub->VehiclePress->StorageLevel : hub->VehiclePress->PressSpeed, level);
    EXPECT_EQ(
        save.Int(std::string("SELECT ") + (c.storage ? "StorageLevel" : "PressSpeed") + " FROM VehiclePress"),
        level);
    EXPECT_EQ(popups->IsPopupActive(c.prompt), !c.upgrades);
    const VehiclePressModel& m = *hub->VehiclePress;
    // The labels follow the record at once.
    EXPECT_EQ(p->LabelStorageLevel->text(),
              fmt::format("<sprite name=level>{} <b>{}</b>", Loc("level"), m.StorageLevel));
    EXPECT_EQ(p->LabelPressSpeedPercent->text(),
              fmt::format("{} {}%", Loc("speed"), m.GetCurrentPressSpeed()));
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, VehiclePressUpgrade,
    ::testing::Values(
        UpgradeCase{"StorageShortOfDollars", true, 1, 999, 0, false, PopupType::NotEnoughMoney},
        UpgradeCase{"StorageExactDollars", true, 1, 1000, 0, true, PopupType::NotEnoughMoney},
        UpgradeCase{"StorageShortOfDiamonds", true, 11, 1e9f, 1999999, false, PopupType::NotEnoughDiamonds},
        UpgradeCase{"StorageExactDiamonds", true, 11, 0, 2000000, true, PopupType::NotEnoughDiamonds},
        UpgradeCase{"SpeedShortOfDollars", false, 2, 2499, 50, false, PopupType::NotEnoughMoney},
        UpgradeCase{"SpeedExactDollars", false, 2, 2500, 0, true, PopupType::NotEnoughMoney}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(VehiclePressTest, AnUpgradeChargesOnlyItsPrice) {
    SetMoney(5000);
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    Press(p->ButtonUpgradePressSpeed); // 1000
    Press(p->ButtonUpgradePressSpeed); // 2500
    EXPECT_FLOAT_EQ(hub->company->Money, 1500);
    EXPECT_EQ(hub->VehiclePress->PressSpeed, 3);
    EXPECT_EQ(p->LabelUpgradeButtonPressSpeed->text(),
              "<sprite name=rocket>" + Loc("upgrade_for") + " 5000  <sprite name=dollar>");
    // The space check reads the same record the popup upgraded.
    Press(p->ButtonUpgradeStorageLevel); // 1000
    EXPECT_EQ(hub->GetVehiclePress()->GetStorageLimit(), 12);
    for (int i = 0; i < 11; ++i)
        AddWaitingBody(*hub->dbManager, car->id);
    EXPECT_TRUE(hub->HasVehiclePressBuilding_AvailableSpace());
    AddWaitingBody(*hub->dbManager, car->id);
    EXPECT_FALSE(hub->HasVehiclePressBuilding_AvailableSpace());
}

TEST_F(VehiclePressTest, AJobRunsOnTheClockWithTheSpeedBonusAndFinishesByItself) {
    hub->VehiclePress->PressSpeed = 15; // 60 %
    save.Exec("UPDATE VehiclePress SET PressSpeed=15");
    AddWaitingBody(*hub->dbManager, car->id);
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    p->OnClickAddToPress();
    ASSERT_EQ(p->vehicleRows().size(), 1u);
    const int length = JobSeconds();
    ASSERT_LT(length, car->PressDurationSeconds);
    EXPECT_EQ(p->vehicleRows()[0]->VehicleTime->text(), "<sprite name=clock>" + Utils::FormatSeconds(length));
    EXPECT_EQ(p->vehicleRows()[0]->VehicleTitle->text(), car->name);
    Press(p->vehicleRows()[0]->AddButtonInner);

    // Back on the job list, storage one lower, the job scheduled for its whole length.
    EXPECT_TRUE(p->ButtonAddToPress->gameObject().activeSelf());
    ASSERT_EQ(p->jobRows().size(), 1u);
    EXPECT_EQ(p->LabelStorage->text(), "<sprite name=warehouse>" + Loc("storage") + " <b>0/6</b>");
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].seconds, length);
    EXPECT_EQ(Pending(StableTextHash(scheduled[0].key)), 1);
    EXPECT_EQ(runner->audio().soundsPlayed().back(), CarBalerController::kPressSound);

    Row_PressJob* row = p->jobRows()[0];
    EXPECT_FALSE(row->CollectButton->interactable());
    Seconds(length - 2);
    EXPECT_GE(row->vehiclePressJob->PressTimeLeft, 1);
    EXPECT_LE(row->vehiclePressJob->PressTimeLeft, 3);
    EXPECT_TRUE(cancelled.empty());
    Seconds(4);
    EXPECT_EQ(row->vehiclePressJob->PressTimeLeft, 0);
    EXPECT_TRUE(row->CollectButton->interactable());
    EXPECT_EQ(row->CollectButtonInnerLabel->text(), Loc("collect"));
    EXPECT_FALSE(row->TimerLabel->gameObject().activeSelf());
    ASSERT_EQ(cancelled.size(), 1u);
    EXPECT_EQ(cancelled[0], scheduled[0].key);
    EXPECT_EQ(StoredTimeLeft(row->vehiclePressJob->_id), 0);
}

TEST_F(VehiclePressTest, ClosingThePopupStoresTheTimeLeftAndReopeningCreditsTheTimeClosed) {
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    const int length = JobSeconds();
    ASSERT_GT(length, 30);
    const int jobId = p->jobRows().at(0)->vehiclePressJob->_id;
    Seconds(10);
    p->OnClickClose();
    Frames(1);
    const int stored = StoredTimeLeft(jobId);
    EXPECT_GE(stored, length - 11);
    EXPECT_LE(stored, length - 9);
    // Reopening and closing at once takes no time off the job.
    for (int i = 0; i < 5; ++i) {
        OpenPress()->OnClickClose();
        Frames(1);
    }
    EXPECT_GE(StoredTimeLeft(jobId), stored - 1);
    Seconds(15);
    p = OpenPress();
    ASSERT_EQ(p->jobRows().size(), 1u);
    const int left = p->jobRows()[0]->vehiclePressJob->PressTimeLeft;
    EXPECT_GE(left, stored - 17);
    EXPECT_LE(left, stored - 14);
}

struct AwayCase {
    const char* name;
    int awayPastTheJob; // seconds the game stays closed beyond the job's length (negative: less)
};

class VehiclePressAway : public VehiclePressTest, public ::testing::WithParamInterface<AwayCase> {};

// The job is timed by the wall clock between two runs of the game, not by the game clock:
// a game closed with the popup shut credits the whole time away at the next opening.
TEST_P(VehiclePressAway, TheTimeClosedIsTakenOffTheJobAtTheNextOpening) {
    ASSERT_NE(StartJob(), nullptr);
    const int length = JobSeconds();
    ASSERT_GT(length, 40);
    const int jobId = hub->GetVehiclePressJobs(hub->VehiclePress->_id).at(0)->_id;
    const int away = length + GetParam().awayPastTheJob;
    Restart(WallClock::fromSeconds(WallClock::nowSeconds() + away));
    ASSERT_TRUE(startupError.empty()) << startupError;
    cancelled.clear();
    Wire();
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->jobRows().size(), 1u);
    Row_PressJob* row = p->jobRows()[0];
    const bool finished = GetParam().awayPastTheJob >= 0;
    EXPECT_EQ(row->CollectButton->interactable(), finished);
    if (finished) {
        EXPECT_EQ(row->vehiclePressJob->PressTimeLeft, 0);
        EXPECT_EQ(StoredTimeLeft(jobId), 0);
        EXPECT_EQ(save.PressStatus(row->vehiclePressJob->VehiclePartID), 2);
        EXPECT_EQ(cancelled, std::vector<std::string>{PressJobNotification::Key(jobId)});
    } else {
        // The start-up frames run the clock on a little; a second or two is the game's.
        EXPECT_LE(row->vehiclePressJob->PressTimeLeft, length - away);
        EXPECT_GE(row->vehiclePressJob->PressTimeLeft, length - away - 3);
        EXPECT_EQ(save.PressStatus(row->vehiclePressJob->VehiclePartID), 1);
        EXPECT_TRUE(cancelled.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Restart, VehiclePressAway,
                         ::testing::Values(AwayCase{"LongerThanTheJob", 120}, AwayCase{"ExactlyTheJob", 0},
                                           AwayCase{"HalfAMinuteShort", -30}),
                         [](const auto& param) { return std::string(param.param.name); });

// The player's clock goes back an hour between two runs: nothing is credited, and nothing is
// given back either, to a running job or to one already finished.
TEST_F(VehiclePressTest, AClockSetBackGivesNoTimeBackToARunningOrAFinishedJob) {
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    SetDiamonds(10);
    ASSERT_NE(StartJob(), nullptr); // a second job, paid, then finished with diamonds
    p = PopupController_VehiclePress::Shown();
    ASSERT_EQ(p->jobRows().size(), 2u);
    Press(p->jobRows()[1]->CollectButtonInner);
    Frames(kFps);
    p->OnClickClose();
    Frames(1);
    const auto jobs = hub->GetVehiclePressJobs(hub->VehiclePress->_id);
    ASSERT_EQ(jobs.size(), 2u);
    const int stored = StoredTimeLeft(jobs[0]->_id);
    ASSERT_GT(stored, 0);
    ASSERT_EQ(StoredTimeLeft(jobs[1]->_id), 0);

    Restart(WallClock::fromSeconds(WallClock::nowSeconds() - 3600));
    ASSERT_TRUE(startupError.empty()) << startupError;
    Wire();
    const nlohmann::json state = State().at("press").at("jobs");
    ASSERT_EQ(state.size(), 2u);
    EXPECT_EQ(state[0].at("secondsLeft"), stored);
    EXPECT_EQ(state[1].at("secondsLeft"), 0);

    p = OpenPress();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->jobRows().size(), 2u);
    Row_PressJob* running = p->jobRows()[0];
    Row_PressJob* finished = p->jobRows()[1];
    EXPECT_GE(running->vehiclePressJob->PressTimeLeft, stored - 1);
    EXPECT_LE(running->vehiclePressJob->PressTimeLeft, stored);
    EXPECT_FALSE(running->CollectButton->interactable());
    // The finished job is ready to collect at once, not counted down again for a second.
    EXPECT_TRUE(finished->CollectButton->interactable());
    EXPECT_FALSE(finished->runTimer);
    EXPECT_EQ(finished->CollectButtonInnerLabel->text(), Loc("collect"));
}

struct FinishCase {
    int diamonds;
    bool finishes;
};

class VehiclePressPaidFinish : public VehiclePressTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(VehiclePressPaidFinish, CostsThreeDiamondsAndIsStoredAtOnce) {
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    SetDiamonds(GetParam().diamonds);
    Row_PressJob* row = p->jobRows().at(0);
    const int jobId = row->vehiclePressJob->_id;
    const std::int32_t notificationId = StableTextHash(PressJobNotification::Key(jobId));
    ASSERT_EQ(Pending(notificationId), 1);
    Press(row->CollectButtonInner);
    EXPECT_EQ(Pending(notificationId), GetParam().finishes ? 0 : 1);
    EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughDiamonds), !GetParam().finishes);
    EXPECT_EQ(Diamonds(), GetParam().diamonds - (GetParam().finishes ? 3 : 0));
    // Closed in the same frame: the paid finish must not be lost with the row.
    p->OnClickClose();
    Frames(1);
    EXPECT_EQ(StoredTimeLeft(jobId) == 0, GetParam().finishes);
    EXPECT_EQ(cancelled.size(), GetParam().finishes ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Balances, VehiclePressPaidFinish,
                         ::testing::Values(FinishCase{2, false}, FinishCase{3, true}, FinishCase{10, true}),
                         [](const auto& i) {
                             return test::CaseName("Diamonds", i.param.diamonds, i.param.finishes);
                         });

TEST_F(VehiclePressTest, ASecondJobWhileOneRunsIsUnlockedForThreeDiamonds) {
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    AddWaitingBody(*hub->dbManager, car->id);
    SetDiamonds(2);
    Press(p->ButtonAddToPress);
    EXPECT_TRUE(p->UnlockOverlay->activeSelf());
    EXPECT_TRUE(p->vehicleRows().empty());
    Press(p->UnlockButton);
    EXPECT_TRUE(popups->IsPopupActive(PopupType::NotEnoughDiamonds));
    EXPECT_TRUE(p->UnlockOverlay->activeSelf());
    EXPECT_EQ(Diamonds(), 2);
    popups->ClosePopup(PopupType::NotEnoughDiamonds);

    // Looking at the bodies and going back starts nothing and costs nothing.
    SetDiamonds(3);
    Press(p->UnlockButton);
    EXPECT_FALSE(p->UnlockOverlay->activeSelf());
    ASSERT_EQ(p->vehicleRows().size(), 1u);
    Press(p->ButtonCancelAddToPress);
    EXPECT_EQ(Diamonds(), 3);
    EXPECT_EQ(p->jobRows().size(), 1u);

    // The diamonds go as the second job starts.
    Press(p->ButtonAddToPress);
    Press(p->UnlockButton);
    EXPECT_EQ(Diamonds(), 3);
    ASSERT_EQ(p->vehicleRows().size(), 1u);
    Press(p->vehicleRows()[0]->AddButtonInner);
    EXPECT_EQ(Diamonds(), 0);
    EXPECT_EQ(p->jobRows().size(), 2u);

    // The cancel button goes back to the jobs and takes the overlay with it.
    Press(p->ButtonAddToPress);
    EXPECT_TRUE(p->UnlockOverlay->activeSelf());
    Press(p->ButtonCancelAddToPress);
    EXPECT_FALSE(p->UnlockOverlay->activeSelf());
    EXPECT_TRUE(p->ButtonAddToPress->gameObject().activeSelf());
    EXPECT_EQ(p->jobRows().size(), 2u);
}

TEST_F(VehiclePressTest, FinishedButUncollectedJobsDoNotBlockANewOne) {
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    Seconds(JobSeconds() + 2);
    ASSERT_EQ(p->jobRows().at(0)->vehiclePressJob->PressTimeLeft, 0);
    AddWaitingBody(*hub->dbManager, car->id);
    SetDiamonds(0);
    Press(p->ButtonAddToPress);
    EXPECT_FALSE(p->UnlockOverlay->activeSelf());
    EXPECT_EQ(p->vehicleRows().size(), 1u);
}

TEST_F(VehiclePressTest, UnlockingWithNoBodyWaitingChargesNothing) {
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    SetDiamonds(5);
    Press(p->ButtonAddToPress);
    ASSERT_TRUE(p->UnlockOverlay->activeSelf());
    Press(p->UnlockButton);
    EXPECT_EQ(Diamonds(), 5);
    EXPECT_FALSE(p->UnlockOverlay->activeSelf());
    EXPECT_TRUE(p->vehicleRows().empty());
    EXPECT_EQ(p->LabelEmpty->text(), Loc("press_no_bodies"));
}

struct CollectCase {
    const char* name;
    int freeSpace; // warehouse room left, against the car's output
    bool collects;
};

class VehiclePressCollect : public VehiclePressTest, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(VehiclePressCollect, MovesTheScrapIntoTheWarehouseOnlyWhenItFits) {
    const CollectCase c = GetParam();
    PopupController_VehiclePress* p = StartJob();
    ASSERT_NE(p, nullptr);
    Seconds(JobSeconds() + 2);
    Row_PressJob* row = p->jobRows().at(0);
    ASSERT_EQ(row->vehiclePressJob->PressTimeLeft, 0);
    const int output = row->vehiclePressJob->OutputCount;
    ASSERT_EQ(output, car->PressOutput);
    const int capacity = hub->GetWarehouse()->GetStorageLimit();
    const int filler = capacity - (output + c.freeSpace);
    ASSERT_GT(filler, 0);
    save.Exec(fmt::format("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (2, 1, {})", filler));
    const int scrapId = 1;
    const int scrapBefore = save.Stock(scrapId);
    const std::string key = PressJobNotification::Key(row->vehiclePressJob->_id);
    cancelled.clear();

    Press(row->CollectButtonInner);
    // Collected, its notification goes too (one left for a player who was away is old news).
    EXPECT_EQ(cancelled, c.collects ? std::vector<std::string>{key} : std::vector<std::string>{});
    EXPECT_EQ(popups->IsPopupActive(PopupType::NotEnoughSpaceInWarehouse), !c.collects);
    EXPECT_EQ(save.Stock(scrapId), scrapBefore + (c.collects ? output : 0));
    EXPECT_EQ(save.Jobs(), c.collects ? 0 : 1);
    EXPECT_EQ(p->jobRows().size(), c.collects ? 0u : 1u);
    if (!c.collects) { // still finished and collectable
        EXPECT_TRUE(p->jobRows().at(0)->CollectButton->interactable());
    }
}

INSTANTIATE_TEST_SUITE_P(Space, VehiclePressCollect,
                         ::testing::Values(CollectCase{"RoomToSpare", 3, true},
                                           CollectCase{"ExactlyFits", 0, true},
                                           CollectCase{"OneShort", -1, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(VehiclePressTest, TheTutorialMovesFromTheTapToTheAddButtonToTheStartedJob) {
    AddWaitingBody(*hub->dbManager, car->id);
    PlayerData::instance()->SetTutorialStep(7);
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 8);
    EXPECT_TRUE(popups->IsTutorialShown());
    Press(p->ButtonAddToPress);
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 9);
    ASSERT_EQ(p->vehicleRows().size(), 1u);
    Press(p->vehicleRows()[0]->AddButtonInner);
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 10);
    EXPECT_TRUE(popups->IsTutorialShown());
    // Outside those steps nothing moves.
    p->OnClickClose();
    OpenPress();
    EXPECT_EQ(PlayerData::instance()->GetTutorialStep(), 10);
}

TEST_F(VehiclePressTest, AJobWhoseVehicleIsGoneOrUnknownNeverBreaksThePopup) {
    ASSERT_NE(StartJob(), nullptr);
    ASSERT_NE(StartJob(), nullptr); // a second job, paid: diamonds start at 50
    auto jobs = hub->GetVehiclePressJobs(hub->VehiclePress->_id);
    ASSERT_EQ(jobs.size(), 2u);
    PopupController_VehiclePress::Shown()->OnClickClose();
    Frames(1);
    save.Exec(fmt::format("DELETE FROM Vehicles WHERE _id={}", jobs[0]->vehicleModel->_id));
    save.Exec(fmt::format("UPDATE Vehicles SET BID=999, Modified='not a time' WHERE _id={}",
                          jobs[1]->vehicleModel->_id));
    PopupController_VehiclePress* p = OpenPress();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->jobRows().size(), 1u);
    Row_PressJob* row = p->jobRows()[0];
    EXPECT_EQ(row->VehicleTitle->text(), "?");
    // An unreadable stamp credits nothing: the job keeps its time and counts on.
    EXPECT_GT(row->vehiclePressJob->PressTimeLeft, 0);
    Seconds(2);
    EXPECT_TRUE(p->gameObject().activeInHierarchy());
}

TEST_F(VehiclePressTest, TheFullStorageNoticeTakesThePlayerToThePress) {
    ASSERT_NE(OpenNotEnoughSpaceInVehiclePressBuilding(), nullptr);
    Frames(1);
    auto* notice = popups->GetPopupController<PopupController_NotEnoughSpaceInVehiclePressBuilding>(
        PopupType::NotEnoughSpaceInVehiclePressBuilding);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->LabelMessage->text(), Loc("press_full_message"));
    Press(notice->ButtonViewBuilding);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::NotEnoughSpaceInVehiclePressBuilding));
    EXPECT_NE(PopupController_VehiclePress::Shown(), nullptr);
}

TEST_F(VehiclePressTest, TheDriverStateReportsLevelsStorageAndJobs) {
    AddWaitingBody(*hub->dbManager, car->id);
    ASSERT_NE(StartJob(), nullptr);
    Seconds(5);
    const nlohmann::json press = State().at("press");
    EXPECT_EQ(press.at("storageLevel"), 1);
    EXPECT_EQ(press.at("speedLevel"), 1);
    EXPECT_EQ(press.at("storedVehicles"), 1);
    ASSERT_EQ(press.at("jobs").size(), 1u);
    const int left = press.at("jobs")[0].at("secondsLeft");
    EXPECT_GE(left, JobSeconds() - 6);
    EXPECT_LE(left, JobSeconds() - 4);
}

// ---- The save refuses an action's last write ---------------------------------------------------
// Each press action with the table and kind of write its last statement makes refused: nothing
// is stored, charged, scheduled or cancelled, however often the button is pressed, and the
// same press goes through once the save takes writes again.

class VehiclePressRefused;

struct PressRefusedCase {
    const char* name;
    const char* table;
    const char* event;
    // Brings the popup to the button; `press` presses it.
    std::function<void(VehiclePressRefused&)> setUp;
    std::function<void(VehiclePressRefused&)> press;
    int taps; // presses while the save refuses
    // What the popup must still show after each refused press (null: nothing beyond the save).
    std::function<void(VehiclePressRefused&)> refused;
    // What the press leaves once the save takes it.
    std::function<void(VehiclePressRefused&)> done;
    // Its durable writes: the save's commit, the preferences when diamonds go.
    long durableWrites;
};

void PrintTo(const PressRefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class VehiclePressRefused : public VehiclePressTest, public ::testing::WithParamInterface<PressRefusedCase> {
  public:
    // For the table's steps.
    using VehiclePressTest::cancelled;
    using VehiclePressTest::car;
    using VehiclePressTest::data;
    using VehiclePressTest::Diamonds;
    using VehiclePressTest::hub;
    using VehiclePressTest::JobSeconds;
    using VehiclePressTest::OpenPress;
    using VehiclePressTest::Press;
    using VehiclePressTest::save;
    using VehiclePressTest::scheduled;
    using VehiclePressTest::Seconds;
    using VehiclePressTest::SetDiamonds;
    using VehiclePressTest::SetMoney;
    using VehiclePressTest::StartJob;
    using VehiclePressTest::StoredTimeLeft;

    // Everything a press action could change in the save and in the shared record.
    std::string SaveState() const {
        return fmt::format(
            "jobs {} | time left {} | body states {} | waiting {} | scrap {} | storage {}/{} | speed {}/{} | "
            "notifications +{} -{}",
            save.Jobs(), save.Int("SELECT COALESCE(SUM(PressTimeLeft), 0) FROM VehiclePressJobs"),
            save.Text("SELECT COALESCE(group_concat(UnitPartPressStatus), '') FROM UnitParts WHERE "
                      "UnitPartTypeId = " +
                      std::to_string(Vehicle::BODY_ID)),
            hub->CountTotalVehiclesForVehiclePress(), save.Stock(PressCatalogue::kScrapItemId),
            save.Int("SELECT StorageLevel FROM VehiclePress"), hub->VehiclePress->StorageLevel,
            save.Int("SELECT PressSpeed FROM VehiclePress"), hub->VehiclePress->PressSpeed, scheduled.size(),
            cancelled.size());
    }
    void PressTheFirstBody() {
        ASSERT_FALSE(popup->vehicleRows().empty());
        Press(popup->vehicleRows().front()->AddButtonInner);
    }
    void TheBodyIsStillListed() { EXPECT_EQ(popup->vehicleRows().size(), 1u) << "the body left the list"; }

    PopupController_VehiclePress* popup = nullptr;
};

TEST_P(VehiclePressRefused, NothingIsStoredOrChargedAndThePopupStillWorks) {
    const PressRefusedCase& c = GetParam();
    c.setUp(*this);
    ASSERT_NE(popup, nullptr);
    const Balances before = Balances::Of(*hub, data.path());
    const std::string state = SaveState();
    {
        SaveRefusal refusal(*hub->dbManager, c.table, c.event);
        for (int tap = 1; tap <= c.taps; ++tap) {
            c.press(*this);
            EXPECT_EQ(Balances::Of(*hub, data.path()), before) << "tap " << tap;
            EXPECT_EQ(SaveState(), state) << "tap " << tap;
            if (c.refused)
                c.refused(*this);
        }
        for (PopupType prompt :
             {PopupType::NotEnoughMoney, PopupType::NotEnoughDiamonds, PopupType::NotEnoughSpaceInWarehouse})
            EXPECT_FALSE(popups->IsPopupActive(prompt)) << popupTypeName(prompt);
    }
    const long writesBefore = durable::WriteCount();
    c.press(*this);
    EXPECT_EQ(durable::WriteCount() - writesBefore, c.durableWrites);
    c.done(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Save, VehiclePressRefused,
    ::testing::Values(
        PressRefusedCase{"StartAJob", "VehiclePressJobs", "INSERT",
                         [](VehiclePressRefused& f) {
                             AddWaitingBody(*f.hub->dbManager, f.car->id);
                             f.popup = f.OpenPress();
                             ASSERT_NE(f.popup, nullptr);
                             f.Press(f.popup->ButtonAddToPress);
                         },
                         &VehiclePressRefused::PressTheFirstBody, 1,
                         &VehiclePressRefused::TheBodyIsStillListed,
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.save.Jobs(), 1);
                             EXPECT_EQ(f.hub->CountTotalVehiclesForVehiclePress(), 0);
                             EXPECT_EQ(f.scheduled.size(), 1u);
                             EXPECT_EQ(f.popup->jobRows().size(), 1u);
                         },
                         1},
        PressRefusedCase{"StartASecondJobForDiamonds", "VehiclePressJobs", "INSERT",
                         [](VehiclePressRefused& f) {
                             f.popup = f.StartJob();
                             ASSERT_NE(f.popup, nullptr);
                             AddWaitingBody(*f.hub->dbManager, f.car->id);
                             f.SetDiamonds(5);
                             f.Press(f.popup->ButtonAddToPress);
                             f.Press(f.popup->UnlockButton);
                         },
                         &VehiclePressRefused::PressTheFirstBody, 1,
                         &VehiclePressRefused::TheBodyIsStillListed,
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.save.Jobs(), 2);
                             EXPECT_EQ(f.Diamonds(), 2);
                             EXPECT_EQ(Balances::Of(*f.hub, f.data.path()).fileDiamonds, 2);
                         },
                         2},
        PressRefusedCase{"FinishForDiamonds", "Vehicles", "UPDATE",
                         [](VehiclePressRefused& f) {
                             f.popup = f.StartJob();
                             ASSERT_NE(f.popup, nullptr);
                             f.SetDiamonds(5);
                         },
                         [](VehiclePressRefused& f) {
                             ASSERT_EQ(f.popup->jobRows().size(), 1u);
                             f.Press(f.popup->jobRows()[0]->CollectButtonInner);
                         },
                         1,
                         [](VehiclePressRefused& f) {
                             EXPECT_GT(f.popup->jobRows()[0]->vehiclePressJob->PressTimeLeft, 0)
                                 << "the row shows a finish the save does not hold";
                             EXPECT_FALSE(f.popup->jobRows()[0]->CollectButton->interactable());
                         },
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.StoredTimeLeft(f.popup->jobRows()[0]->vehiclePressJob->_id), 0);
                             EXPECT_EQ(f.Diamonds(), 2);
                             EXPECT_EQ(Balances::Of(*f.hub, f.data.path()).fileDiamonds, 2);
                             EXPECT_EQ(f.cancelled.size(), 1u);
                         },
                         // The save's commit and the preferences with the diamonds: the finish is
                         // stored once, with its charge; a row storing it again would make a third.
                         2},
        // Three taps on collect with the job's delete refused store no scrap at all.
        PressRefusedCase{"CollectAFinishedJob", "VehiclePressJobs", "DELETE",
                         [](VehiclePressRefused& f) {
                             f.popup = f.StartJob();
                             ASSERT_NE(f.popup, nullptr);
                             f.Seconds(f.JobSeconds() + 2);
                             ASSERT_EQ(f.popup->jobRows().at(0)->vehiclePressJob->PressTimeLeft, 0);
                         },
                         [](VehiclePressRefused& f) {
                             ASSERT_EQ(f.popup->jobRows().size(), 1u);
                             f.Press(f.popup->jobRows()[0]->CollectButtonInner);
                         },
                         3,
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.popup->jobRows().size(), 1u) << "the job left the list";
                         },
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.save.Stock(PressCatalogue::kScrapItemId), f.car->PressOutput);
                             EXPECT_EQ(f.save.Jobs(), 0);
                             EXPECT_TRUE(f.popup->jobRows().empty());
                         },
                         1},
        PressRefusedCase{"UpgradeTheStorage", "VehiclePress", "UPDATE",
                         [](VehiclePressRefused& f) {
                             f.SetMoney(1000);
                             f.popup = f.OpenPress();
                         },
                         [](VehiclePressRefused& f) { f.Press(f.popup->ButtonUpgradeStorageLevel); }, 1,
                         nullptr,
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.save.Int("SELECT StorageLevel FROM VehiclePress"), 2);
                             EXPECT_EQ(f.hub->VehiclePress->StorageLevel, 2);
                             EXPECT_FLOAT_EQ(f.hub->company->Money, 0);
                             EXPECT_FLOAT_EQ(Balances::Of(*f.hub, f.data.path()).storedMoney, 0);
                         },
                         1},
        PressRefusedCase{"UpgradeTheSpeed", "VehiclePress", "UPDATE",
                         [](VehiclePressRefused& f) {
                             f.SetMoney(1000);
                             f.popup = f.OpenPress();
                         },
                         [](VehiclePressRefused& f) { f.Press(f.popup->ButtonUpgradePressSpeed); }, 1,
                         nullptr,
                         [](VehiclePressRefused& f) {
                             EXPECT_EQ(f.save.Int("SELECT PressSpeed FROM VehiclePress"), 2);
                             EXPECT_EQ(f.hub->VehiclePress->PressSpeed, 2);
                             EXPECT_FLOAT_EQ(f.hub->company->Money, 0);
                         },
                         1}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace

// The notifications in the assembled game: the driver's `focus` command sends the game to the
// background and back the way the window does, and the queue follows; the file they are kept
// in is the data folder's "notifications.bin".
#include "GameFixture.h"
#include "buildings/press/CarBalerController.h"
#include "buildings/press/PopupController_VehiclePress.h"
#include "buildings/press/Row_PressJob.h"
#include "buildings/press/Row_Vehicle_For_PressJob.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/persistence/DbManager.h"
#include "core/press/PressFixture.h"
#include "core/press/PressJobNotification.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxNotificationsManager.h"
#include "services/notifications/VxPendingNotification.h"

#include <gtest/gtest.h>

namespace rm::test {
namespace {

class NotificationsInGameTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(startupError, "");
    }
};

TEST_F(NotificationsInGameTest, FocusOffHandsTheQueueOverAndFocusOnClearsIt) {
    VxNotificationsConsole* console = VxNotificationsConsole::instance();
    ASSERT_TRUE(console);
    const std::int32_t id = StableTextHash("pressjob_3");
    // Ten minutes after the fixture's start, 2024/05/01 08:00:00.
    ASSERT_TRUE(
        console->SendNotificationWithId("Press", "Press finished pressing", {2024, 5, 1, 8, 10, 0, 0}, id));
    ASSERT_TRUE(
        console->SendNotification("Daily", "Come back", {2024, 5, 1, 9, 0, 0, 0}, std::nullopt, true));

    ASSERT_EQ(Run("state\nfocus off\nstate\nfocus on\nstate\n"), 0) << err.str();
    auto states = States();
    ASSERT_EQ(states.size(), 3u);

    const auto& before = states[0]["notifications"];
    EXPECT_TRUE(before["foreground"].get<bool>());
    ASSERT_EQ(before["queued"].size(), 2u);
    EXPECT_EQ(before["queued"][0]["id"], id);
    EXPECT_EQ(before["queued"][0]["due"], "2024/05/01 08:10:00");
    EXPECT_FALSE(before["queued"][0]["scheduled"].get<bool>());
    EXPECT_FALSE(before["queued"][0]["reschedule"].get<bool>());
    EXPECT_TRUE(before["queued"][1]["reschedule"].get<bool>());

    const auto& away = states[1]["notifications"];
    EXPECT_FALSE(away["foreground"].get<bool>());
    ASSERT_EQ(away["queued"].size(), 2u);
    for (const auto& q : away["queued"])
        EXPECT_TRUE(q["scheduled"].get<bool>()) << q.dump();
    EXPECT_TRUE(io::exists(data / "notifications.bin"));

    // Back in front: the one not marked to come back is gone; the daily one returns.
    const auto& back = states[2]["notifications"];
    EXPECT_TRUE(back["foreground"].get<bool>());
    ASSERT_EQ(back["queued"].size(), 1u);
    EXPECT_EQ(back["queued"][0]["title"], "Daily");
    EXPECT_FALSE(back["queued"][0]["scheduled"].get<bool>());
}

TEST_F(NotificationsInGameTest, TheSavedQueueComesBackInTheNextRun) {
    VxNotificationsConsole* console = VxNotificationsConsole::instance();
    ASSERT_TRUE(console);
    ASSERT_TRUE(
        console->SendNotification("Daily", "Come back", {2024, 5, 2, 8, 0, 0, 0}, std::nullopt, true));
    ASSERT_EQ(Run("focus off\n"), 0) << err.str();
    Restart();
    ASSERT_EQ(startupError, "");
    const auto queued = State()["notifications"]["queued"];
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]["title"], "Daily");
    EXPECT_EQ(queued[0]["due"], "2024/05/02 08:00:00");
}

// A press job's notification through the whole cycle: queued when the job starts, handed to the
// desktop's service on the way to the background, still queued after the player comes back
// (and after a restart), and cancelled only when the job is finished in front of the player.
class PressNotificationTest : public NotificationsInGameTest {
  protected:
    void SetUp() override {
        NotificationsInGameTest::SetUp();
        PlayerData::instance()->SetTutorialStep(20);
    }
    DataManager& hub() { return *DataManager::instance(); }
    const VxNotificationsManager& manager() { return *VxNotificationsConsole::instance()->manager; }

    // A body in storage pressed through the popup, which stays open; the job's id.
    int StartJob() {
        AddWaitingBody(*hub().dbManager, hub().Vehicles.front()->id);
        hub().VehiclePressBuilding->OnClick();
        runner->runFrames(1);
        PopupController_VehiclePress* popup = PopupController_VehiclePress::Shown();
        if (!popup)
            return 0;
        popup->OnClickAddToPress();
        if (popup->vehicleRows().empty())
            return 0;
        popup->vehicleRows().front()->AddButtonInner->onClick.invoke();
        runner->runFrames(1);
        return popup->jobRows().empty() || !popup->jobRows().front()->vehiclePressJob
                   ? 0
                   : popup->jobRows().front()->vehiclePressJob->_id;
    }
    int JobSeconds() {
        const int d = hub().Vehicles.front()->PressDurationSeconds;
        return d - d * hub().VehiclePress->GetCurrentPressSpeed() / 100;
    }
    // The queued entries with that job's notification id.
    std::vector<std::shared_ptr<VxPendingNotification>> Queued(int jobId) {
        const std::int32_t id = StableTextHash(PressJobNotification::Key(jobId));
        std::vector<std::shared_ptr<VxPendingNotification>> found;
        for (const auto& p : manager().PendingNotifications())
            if (p->Notification->Id == id)
                found.push_back(p);
        return found;
    }
};

TEST_F(PressNotificationTest, AJobsNotificationOutlivesTripsAndARestartUntilTheJobIsFinished) {
    const int job = StartJob();
    ASSERT_GT(job, 0);
    ASSERT_EQ(Queued(job).size(), 1u);
    EXPECT_TRUE(Queued(job)[0]->Reschedule);
    // A plain title for the player; the job's key travels in the data.
    EXPECT_EQ(Queued(job)[0]->Notification->Title, "Press finished");
    EXPECT_EQ(Queued(job)[0]->Notification->Data, "{\"id\":\"pressjob_" + std::to_string(job) + "\"}");

    ASSERT_EQ(Run("focus off\nwait 5\nfocus on\nwait 5\nfocus off\nfocus on\n"), 0) << err.str();
    ASSERT_EQ(Queued(job).size(), 1u) << "gone after the second trip";
    EXPECT_FALSE(Queued(job)[0]->Scheduled());

    // Closed in front and started again before the job is done: the notification is back.
    Restart(LocalDateTime{2024, 5, 1, 8, 0, 20, 0});
    ASSERT_EQ(startupError, "");
    ASSERT_EQ(Queued(job).size(), 1u) << "not restored after a restart";
    EXPECT_EQ(Queued(job)[0]->Notification->Title, "Press finished");
    EXPECT_EQ(Queued(job)[0]->Notification->Data, "{\"id\":\"pressjob_" + std::to_string(job) + "\"}");

    // Finished with diamonds before its time, then the game is closed in front: the next run
    // must not bring the notification back (it would announce a job already done).
    PlayerData::instance()->SetTutorialStep(20);
    hub().SetDiamonds(10);
    hub().VehiclePressBuilding->OnClick();
    runner->runFrames(1);
    PopupController_VehiclePress* popup = PopupController_VehiclePress::Shown();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(popup->jobRows().empty());
    Row_PressJob& row = *popup->jobRows().front();
    ASSERT_GT(row.vehiclePressJob->PressTimeLeft, 0);
    popup->OnClickCollect(row.vehiclePressJob, row);
    EXPECT_EQ(row.vehiclePressJob->PressTimeLeft, 0) << "the paid finish did not run";
    EXPECT_TRUE(Queued(job).empty());
    Restart(LocalDateTime{2024, 5, 1, 8, 0, 25, 0});
    ASSERT_EQ(startupError, "");
    EXPECT_TRUE(Queued(job).empty()) << "a finished job's notification came back";
}

// On the desktop the game keeps running behind other windows, and an open press popup finishes
// the job on its own clock just when the notification falls due: the notification must still
// be shown then, not cancelled by the finish.
TEST_F(PressNotificationTest, AJobFinishingBehindOtherWindowsIsStillAnnounced) {
    LogCapture log;
    const int job = StartJob();
    ASSERT_GT(job, 0);
    ASSERT_EQ(Run("focus off\nwait " + std::to_string(JobSeconds() + 2) + "\n"), 0) << err.str();
    ASSERT_NE(PopupController_VehiclePress::Shown(), nullptr);
    EXPECT_EQ(PopupController_VehiclePress::Shown()->jobRows().front()->vehiclePressJob->PressTimeLeft, 0)
        << "the popup's clock did not finish the job";
    EXPECT_TRUE(log.contains("\"Press finished\" is due")) << "never shown";

    ASSERT_EQ(Run("focus on\n"), 0) << err.str();
    EXPECT_TRUE(Queued(job).empty()) << "a shown notification came back";
}

} // namespace
} // namespace rm::test

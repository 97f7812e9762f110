// The notification queue through a trip to the background and back: what reaches the service,
// with which badges, what is written to notifications.bin and what comes back.
#include "NotificationsFixture.h"
#include "engine/io/Files.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxDefaultSerializer.h"

#include <fmt/format.h>
#include <functional>
#include <stdexcept>
#include <vector>

namespace rm::test {
namespace {

using Manager = VxNotificationsManager;

class VxNotificationsManagerTest : public NotificationsFixture {
  protected:
    std::vector<std::string> ScheduledTitles() const {
        std::vector<std::string> titles;
        for (const auto& s : platform->scheduled)
            titles.push_back(s.notification->Title);
        return titles;
    }
    VxPendingList Saved() {
        VxDefaultSerializer file(dir / "notifications.bin");
        RecordingNotificationsPlatform reader;
        return file.Deserialize(reader).value_or(VxPendingList{});
    }
};

TEST_F(VxNotificationsManagerTest, TheConsoleInitialisesTheManagerWithTheChannel) {
    ASSERT_TRUE(manager().Initialized());
    ASSERT_NE(platform, nullptr);
    EXPECT_EQ(manager().Platform(), platform);
    EXPECT_EQ(platform->channel.id, "notifications");
    EXPECT_EQ(platform->channel.name, "Notifications");
    EXPECT_EQ(platform->channel.description, "Game notifications");
    EXPECT_EQ(VxNotificationsConsole::instance(), &console());
    EXPECT_TRUE(manager().inForeground());
}

TEST_F(VxNotificationsManagerTest, UseBeforeInitialiseIsRefusedWithTheMessage) {
    NewRun(Manager::QueueClearAndReschedule, /*start=*/false);
    const std::vector<std::pair<const char*, std::function<void(Manager&)>>> operations = {
        {"CreateNotification", [](Manager& m) { EXPECT_EQ(m.CreateNotification(), nullptr); }},
        {"ScheduleNotification",
         [](Manager& m) {
             EXPECT_EQ(m.ScheduleNotification(std::make_shared<VxGameNotification>(), At(9, 0)), nullptr);
         }},
        {"CancelNotification", [](Manager& m) { m.CancelNotification(5); }},
        {"CancelAllNotifications", [](Manager& m) { m.CancelAllNotifications(); }},
        {"DismissNotification", [](Manager& m) { m.DismissNotification(5); }},
        {"DismissAllNotifications", [](Manager& m) { m.DismissAllNotifications(); }},
        {"GetLastNotification", [](Manager& m) { EXPECT_EQ(m.GetLastNotification(), nullptr); }},
    };
    for (const auto& [name, call] : operations) {
        LogCapture log;
        call(manager());
        EXPECT_EQ(log.count("Must call Initialize() first."), 1u) << name;
    }
    EXPECT_TRUE(manager().PendingNotifications().empty());

    manager().Initialize();
    LogCapture log;
    manager().Initialize();
    EXPECT_TRUE(log.contains("NotificationsManager already initialized."));
}

TEST_F(VxNotificationsManagerTest, BackgroundBadgesFollowDeliveryOrderAndAreResetInTheQueue) {
    auto ten = Queue("ten", At(10, 0));
    auto nine = Queue("nine", At(9, 0));
    manager().goToBackground();

    ASSERT_EQ(platform->scheduled.size(), 2u);
    for (const auto& s : platform->scheduled) {
        int expected = s.notification->Title == "ten" ? 2 : 1;
        EXPECT_EQ(s.notification->BadgeNumber, expected) << s.notification->Title;
    }
    EXPECT_EQ(ten->Notification->BadgeNumber, 0);
    EXPECT_EQ(nine->Notification->BadgeNumber, 0);
    EXPECT_TRUE(ten->Scheduled());
    EXPECT_TRUE(nine->Scheduled());
    EXPECT_FALSE(manager().inForeground());
}

TEST_F(VxNotificationsManagerTest, AGivenBadgeOrAutoBadgingOffLeavesBadgesAlone) {
    struct Case {
        const char* name;
        bool autoBadging;
        int firstBadge;
        std::vector<int> expected; // in the order handed over (last queued first)
    };
    const std::vector<Case> cases = {
        {"a badge already set", true, 7, {0, 7}},
        {"auto badging off", false, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        NewRun();
        manager().autoBadging = c.autoBadging;
        Queue("a", At(10, 0), c.firstBadge);
        Queue("b", At(9, 0));
        manager().goToBackground();
        std::vector<int> got;
        for (const auto& s : platform->scheduled)
            got.push_back(s.notification->BadgeNumber);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(VxNotificationsManagerTest, OnlyNotificationsAtLeastTwoSecondsAwayAreHandedOver) {
    WallClock::simulate(At(8, 0, 0));
    Queue("in one second", At(8, 0, 1));
    Queue("in three seconds", At(8, 0, 3));
    manager().goToBackground();
    EXPECT_EQ(ScheduledTitles(), std::vector<std::string>{"in three seconds"});
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    EXPECT_EQ(manager().PendingNotifications()[0]->Notification->Title, "in three seconds");
}

TEST_F(VxNotificationsManagerTest, APressJobAddedAndFinishedInFrontLeavesNothingScheduled) {
    const std::int32_t id = StableTextHash(fmt::format("pressjob_{}", 12));
    auto p = console().SendNotificationWithId("Press finished", "Press finished pressing", At(9, 0), id);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Notification->Id, id);
    console().CancelNotificationByModelId(StableTextHash("pressjob_12"));
    EXPECT_TRUE(manager().PendingNotifications().empty());

    manager().goToBackground();
    EXPECT_TRUE(platform->scheduled.empty());
    manager().comeToForeground();
    EXPECT_TRUE(manager().PendingNotifications().empty());
    EXPECT_TRUE(platform->scheduled.empty());
}

TEST_F(VxNotificationsManagerTest, NoQueueModeHandsOverAtOnce) {
    NewRun(Manager::NoQueue);
    auto p = Queue("now", At(9, 0));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->Scheduled());
    ASSERT_EQ(platform->scheduled.size(), 1u);
    EXPECT_EQ(platform->scheduled[0].deliveryTime, At(9, 0));
    // The service's identifier is the notification's.
    EXPECT_EQ(p->Notification->Id, platform->scheduled[0].notification->Id);
    EXPECT_TRUE(p->Notification->Id.has_value());
}

TEST_F(VxNotificationsManagerTest, QueuedNotificationsGetAnIdFromTheTimeTheyWereQueued) {
    // abs(FNV-1a("260102030405500000")), the stamp of the clock below.
    WallClock::simulate({2026, 1, 2, 3, 4, 5, 500});
    auto p = Queue("timed", {2026, 1, 2, 9, 0, 0, 0});
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Notification->Id, 1594917837);
    EXPECT_FALSE(p->Scheduled());
    EXPECT_TRUE(platform->scheduled.empty()) << "nothing reaches the service while in front";

    // A second one in the same millisecond: the stamp is the same, the id must not be.
    auto twin = Queue("twin", {2026, 1, 2, 9, 0, 0, 0});
    ASSERT_TRUE(twin);
    EXPECT_EQ(twin->Notification->Id, 1594917838);

    auto own = manager().CreateNotification();
    own->Id = -4;
    EXPECT_EQ(manager().ScheduleNotification(own, At(9, 0))->Notification->Id, -4) << "an id given stays";
}

TEST_F(VxNotificationsManagerTest, WhatIsSavedAndRestoredDependsOnTheMode) {
    struct Case {
        const char* name;
        int mode;
        std::vector<std::string> saved;    // titles written on going to the background
        std::vector<std::string> restored; // titles queued again on coming back
        bool clears;                       // the service's list is cleared on coming back
    };
    const std::vector<Case> cases = {
        {"queue", Manager::Queue, {"keep", "drop"}, {"keep", "drop"}, false},
        {"queue and clear", Manager::QueueAndClear, {}, {}, true},
        {"queue, clear, reschedule", Manager::QueueClearAndReschedule, {"keep"}, {"keep"}, true},
    };
    for (const Case& c : cases) {
        // The previous run, ended in front, writes its queue as it goes.
        scene.reset();
        std::filesystem::remove(dir / "notifications.bin");
        NewRun(c.mode);
        Queue("keep", At(10, 0), 0, /*reschedule=*/true);
        Queue("drop", At(11, 0), 0, /*reschedule=*/false);
        Queue("late", At(8, 0, 30), 0, /*reschedule=*/true);
        manager().goToBackground();

        std::vector<std::string> saved;
        for (const auto& p : Saved())
            if (p->Notification->Title != "late")
                saved.push_back(p->Notification->Title);
        EXPECT_EQ(saved, c.saved) << c.name;

        // Back after the "late" one is due: it is not brought back.
        WallClock::advance(60);
        const int cancelAllBefore = platform->cancelAllCalls;
        manager().comeToForeground();
        std::vector<std::string> restored;
        for (const auto& p : manager().PendingNotifications()) {
            restored.push_back(p->Notification->Title);
            EXPECT_FALSE(p->Scheduled()) << c.name;
            EXPECT_EQ(p->Reschedule, c.clears) << c.name << ": a rescheduled entry is marked";
        }
        std::sort(restored.begin(), restored.end(), [](auto& a, auto& b) { return a > b; });
        EXPECT_EQ(restored, c.restored) << c.name;
        EXPECT_EQ(platform->cancelAllCalls - cancelAllBefore, c.clears ? 1 : 0) << c.name;
        EXPECT_TRUE(manager().inForeground());
    }
}

TEST_F(VxNotificationsManagerTest, ARestartRestoresTheSavedQueue) {
    Queue("daily", At(20, 0), 0, /*reschedule=*/true);
    manager().goToBackground();
    NewRun(); // the game is closed and started again
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    const auto& p = *manager().PendingNotifications()[0];
    EXPECT_EQ(p.Notification->Title, "daily");
    EXPECT_EQ(p.DeliveryTime, At(20, 0));
    EXPECT_TRUE(p.Reschedule);
}

TEST_F(VxNotificationsManagerTest, InitialiseWaitsForThePermissionAnswer) {
    Queue("daily", At(20, 0), 0, /*reschedule=*/true);
    manager().goToBackground();
    answerAtOnce = false;
    NewRun();
    ASSERT_TRUE(platform->permissionPending());
    Frame();
    EXPECT_TRUE(manager().PendingNotifications().empty()) << "nothing restored before the answer";
    platform->answerPermission(false);
    Frame();
    EXPECT_EQ(manager().PendingNotifications().size(), 1u);
}

// A notification asked for while the permission answer is awaited is only in the queue: the
// restore that follows the answer must not empty it away.
TEST_F(VxNotificationsManagerTest, WhatIsQueuedWhileThePermissionIsAwaitedIsKept) {
    Queue("daily", At(20, 0), 0, /*reschedule=*/true);
    manager().goToBackground();
    answerAtOnce = false;
    NewRun();
    ASSERT_TRUE(platform->permissionPending());
    ASSERT_TRUE(Queue("press job", At(9, 0)));
    Frame();
    platform->answerPermission(true);
    Frame();
    std::vector<std::string> titles;
    for (const auto& p : manager().PendingNotifications())
        titles.push_back(p->Notification->Title);
    EXPECT_EQ(titles, (std::vector<std::string>{"daily", "press job"}));
}

TEST_F(VxNotificationsManagerTest, QueuedNotificationsPastTheirTimeExpireOnTheNextFrame) {
    std::vector<std::string> expired;
    manager().LocalNotificationExpired.add(
        [&](std::shared_ptr<VxPendingNotification> p) { expired.push_back(p->Notification->Title); });
    Queue("soon", At(8, 0, 10));
    Queue("later", At(9, 0));
    Queue("sooner", At(8, 0, 5));
    LogCapture log;
    WallClock::advance(30);
    Frame();
    EXPECT_EQ(expired, (std::vector<std::string>{"sooner", "soon"})) << "walked from the last";
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    EXPECT_TRUE(log.contains("\"soon\" expired")) << "the console says so";
}

TEST_F(VxNotificationsManagerTest, HandedOverNotificationsDoNotExpireWhileTheGameRunsBehind) {
    int expired = 0;
    manager().LocalNotificationExpired.add([&](std::shared_ptr<VxPendingNotification>) { ++expired; });
    Queue("soon", At(8, 0, 10));
    manager().goToBackground();
    WallClock::advance(30);
    Frame(); // a minimised desktop game still ticks
    EXPECT_EQ(expired, 0) << "the service shows it; it did not expire unseen";
    EXPECT_EQ(manager().PendingNotifications().size(), 1u);
}

TEST_F(VxNotificationsManagerTest, NothingExpiresWithoutTheQueue) {
    NewRun(Manager::NoQueue);
    Queue("soon", At(8, 0, 10));
    WallClock::advance(30);
    Frame();
    EXPECT_EQ(manager().PendingNotifications().size(), 1u);
}

TEST_F(VxNotificationsManagerTest, AReceivedNotificationIsDeliveredOnlyInFront) {
    NewRun(Manager::NoQueue);
    std::vector<std::string> delivered;
    manager().LocalNotificationDelivered.add(
        [&](std::shared_ptr<VxPendingNotification> p) { delivered.push_back(p->Notification->Title); });
    auto a = Queue("a", At(9, 0));
    auto b = Queue("b", At(9, 30));
    auto copyOf = [](const std::shared_ptr<VxPendingNotification>& p) {
        return std::make_shared<VxGameNotification>(*p->Notification);
    };

    manager().OnApplicationFocus(false);
    platform->receive(copyOf(a));
    EXPECT_TRUE(delivered.empty()) << "in the background the service shows it; the game does not";

    // Without the clearing bit both come back from the file as they were read.
    manager().OnApplicationFocus(true);
    ASSERT_EQ(manager().PendingNotifications().size(), 2u);
    LogCapture log;
    platform->receive(copyOf(b));
    auto stranger = std::make_shared<VxGameNotification>();
    stranger->Id = 999;
    platform->receive(stranger);
    EXPECT_EQ(delivered, std::vector<std::string>{"b"});
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    EXPECT_EQ(manager().PendingNotifications()[0]->Notification->Title, "a");
    EXPECT_TRUE(log.contains(fmt::format("notification {} shown", *b->Notification->Id)));
}

TEST_F(VxNotificationsManagerTest, AReceivedNotificationWithoutAnIdMatchesAnEntryWithoutOne) {
    // An entry without an id only comes back from a file written that way.
    auto saved = std::make_shared<VxPendingNotification>(std::make_shared<VxGameNotification>());
    saved->Notification->Title = "no id";
    saved->DeliveryTime = At(9, 0);
    scene.reset(); // closing the first run writes its own queue
    VxDefaultSerializer(dir / "notifications.bin").Serialize({saved});
    NewRun(Manager::Queue);
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    ASSERT_FALSE(manager().PendingNotifications()[0]->Notification->Id);

    int delivered = 0;
    manager().LocalNotificationDelivered.add([&](std::shared_ptr<VxPendingNotification>) { ++delivered; });
    auto withId = std::make_shared<VxGameNotification>();
    withId->Id = 1;
    platform->receive(withId);
    EXPECT_EQ(delivered, 0);
    platform->receive(std::make_shared<VxGameNotification>());
    EXPECT_EQ(delivered, 1);
    EXPECT_TRUE(manager().PendingNotifications().empty());
}

TEST_F(VxNotificationsManagerTest, CancellingDropsTheFirstMatchAndTellsTheService) {
    auto n1 = manager().CreateNotification();
    n1->Id = 5;
    auto n2 = manager().CreateNotification();
    n2->Id = 5;
    auto first = manager().ScheduleNotification(n1, At(9, 0));
    auto second = manager().ScheduleNotification(n2, At(9, 5));
    manager().CancelNotification(5);
    EXPECT_EQ(platform->cancelled, std::vector<std::int32_t>{5});
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    EXPECT_EQ(manager().PendingNotifications()[0], second);

    manager().CancelAllNotifications();
    EXPECT_TRUE(manager().PendingNotifications().empty());
    EXPECT_EQ(platform->cancelAllCalls, 2) << "once on initialising, once now";
}

TEST_F(VxNotificationsManagerTest, WithoutAnAdapterNothingIsScheduled) {
    scene.reset(); // closing the first run writes its own queue
    std::filesystem::remove(dir / "notifications.bin");
    scene = std::make_unique<Scene>();
    auto s = NotificationsSetup::AddTo(*scene, {});
    s.manager->dataFolder = dir.path();
    scene->start();
    Frame();
    ASSERT_TRUE(s.manager->Initialized());
    EXPECT_EQ(s.manager->CreateNotification(), nullptr);
    EXPECT_EQ(s.manager->ScheduleNotification(std::make_shared<VxGameNotification>(), At(9, 0)), nullptr);
    EXPECT_EQ(s.console->SendNotification("t", "b", At(9, 0)), nullptr);
    s.manager->goToBackground();
    EXPECT_FALSE(io::exists(dir / "notifications.bin"));
}

TEST_F(VxNotificationsManagerTest, ScheduleWithoutANotificationGivesNothing) {
    EXPECT_EQ(manager().ScheduleNotification(nullptr, At(9, 0)), nullptr);
    EXPECT_TRUE(manager().PendingNotifications().empty());
    EXPECT_THROW(VxPendingNotification(nullptr), std::invalid_argument);
    try {
        VxPendingNotification p(nullptr);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "notification");
    }
}

TEST_F(VxNotificationsManagerTest, TheWindowsFocusDrivesTheCycle) {
    Queue("ten", At(10, 0));
    scene->setApplicationFocus(false);
    EXPECT_FALSE(manager().inForeground());
    EXPECT_EQ(platform->scheduled.size(), 1u);
    scene->setApplicationFocus(true);
    EXPECT_TRUE(manager().inForeground());
    EXPECT_TRUE(platform->scheduled.empty()) << "cleared on coming back";
}

// A window reports the focus it already has (when it is first shown, on a click into it): that
// is no trip, and the queue, never handed to the service, must not be emptied by it.
TEST_F(VxNotificationsManagerTest, AFocusTheGameAlreadyHasChangesNothing) {
    Queue("job", At(10, 0));
    const int cancelAll = platform->cancelAllCalls;
    scene->setApplicationFocus(true);
    ASSERT_EQ(manager().PendingNotifications().size(), 1u) << "the queue was emptied";
    EXPECT_EQ(platform->cancelAllCalls, cancelAll);

    scene->setApplicationFocus(false);
    scene->setApplicationFocus(false);
    EXPECT_EQ(platform->backgroundCalls, 1);
    EXPECT_EQ(platform->scheduleCalls, 1) << "handed over once";
}

// A desktop game is closed from the front. What the next run restores must be the queue as it
// stood then: a job started since the last trip is kept, one cancelled since is not.
TEST_F(VxNotificationsManagerTest, ClosingTheGameInFrontSavesTheQueueAsItStands) {
    auto cancelled = Queue("cancelled later", At(10, 0), 0, /*reschedule=*/true);
    ASSERT_TRUE(cancelled);
    manager().goToBackground();
    manager().comeToForeground(); // back: the file still holds "cancelled later"
    manager().CancelNotification(*cancelled->Notification->Id);
    Queue("started later", At(11, 0), 0, /*reschedule=*/true);
    Queue("not kept", At(12, 0), 0, /*reschedule=*/false);

    scene.reset(); // the window is closed
    std::vector<std::string> saved;
    for (const auto& p : Saved())
        saved.push_back(p->Notification->Title);
    EXPECT_EQ(saved, std::vector<std::string>{"started later"});

    NewRun();
    ASSERT_EQ(manager().PendingNotifications().size(), 1u);
    EXPECT_EQ(manager().PendingNotifications()[0]->Notification->Title, "started later");
}

// Closed from the background, the file written on the way out stands: nothing more is handed
// over or written.
TEST_F(VxNotificationsManagerTest, ClosingTheGameInTheBackgroundKeepsTheFileOfTheTrip) {
    Queue("daily", At(20, 0), 0, /*reschedule=*/true);
    manager().goToBackground();
    ASSERT_TRUE(std::filesystem::remove(dir / "notifications.bin"));
    scene.reset();
    EXPECT_FALSE(std::filesystem::exists(dir / "notifications.bin")) << "written again on closing";
}

TEST_F(VxNotificationsManagerTest, TheConsoleFillsWhatItIsGiven) {
    LogCapture log;
    auto p = console().SendNotificationWithId("Title", "Body", At(9, 0), 77, 3, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Notification->Id, 77);
    EXPECT_EQ(p->Notification->Title, "Title");
    EXPECT_EQ(p->Notification->Body, "Body");
    EXPECT_EQ(p->Notification->BadgeNumber, 3);
    EXPECT_TRUE(p->Reschedule);
    EXPECT_EQ(p->DeliveryTime, At(9, 0));
    EXPECT_TRUE(log.contains("queued notification 77 for 2026/03/14 09:00:00"));

    auto plain = console().SendNotification("Plain", "Body", At(9, 5));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Notification->BadgeNumber, 0);
    EXPECT_FALSE(plain->Reschedule);
    console().CancelNotificationByModelId(77);
    EXPECT_TRUE(log.contains("cancelled notification 77"));
    EXPECT_EQ(manager().PendingNotifications().size(), 1u);
}

TEST_F(VxNotificationsManagerTest, DestroyingTheManagerDisposesTheAdapter) {
    struct Watched : RecordingNotificationsPlatform {
        bool* disposedOut = nullptr;
        void Dispose() override {
            *disposedOut = true;
            RecordingNotificationsPlatform::Dispose();
        }
    };
    bool disposed = false;
    scene = std::make_unique<Scene>();
    auto s = NotificationsSetup::AddTo(*scene, [&](const VxNotificationChannel&) {
        auto w = std::make_unique<Watched>();
        w->disposedOut = &disposed;
        return w;
    });
    s.manager->dataFolder = dir.path();
    scene->start();
    Frame();
    ASSERT_TRUE(s.manager->Platform());
    EXPECT_FALSE(disposed);
    scene->destroy(s.object);
    Frame();
    EXPECT_TRUE(disposed);
}

} // namespace
} // namespace rm::test

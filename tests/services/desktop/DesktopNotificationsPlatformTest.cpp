// The desktop's notification adapter keeps the schedule itself and shows what is due on a
// frame; without a notification daemon it says so once and the game goes on.
#include "services/desktop/DesktopNotificationsPlatform.h"

#include "services/notifications/VxGameNotification.h"
#include "support/TestSupport.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm::test {
namespace {

class DesktopNotificationsPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override { WallClock::simulate({2026, 3, 14, 8, 0, 0, 0}); }
    void TearDown() override { WallClock::useRealClock(); }

    DesktopNotificationsPlatform Make(bool showWorks = true) {
        return DesktopNotificationsPlatform(
            {}, [this, showWorks](const VxGameNotification& n, std::string& error) {
                ++attempts;
                if (!showWorks) {
                    error = "no daemon";
                    return false;
                }
                shown.push_back(n.Title);
                return true;
            });
    }
    std::shared_ptr<VxGameNotification> Note(DesktopNotificationsPlatform& p, const std::string& title) {
        auto n = p.CreateNotification();
        n->Title = title;
        return n;
    }

    std::vector<std::string> shown;
    int attempts = 0;
};

TEST_F(DesktopNotificationsPlatformTest, ShowsWhatIsDueAndReportsItReceived) {
    auto p = Make();
    std::vector<std::string> received;
    p.NotificationReceived.add([&](std::shared_ptr<VxGameNotification> n) { received.push_back(n->Title); });
    auto a = Note(p, "at 8:01");
    auto b = Note(p, "at 8:05");
    p.ScheduleNotification(*a, {2026, 3, 14, 8, 1, 0, 0});
    p.ScheduleNotification(*b, {2026, 3, 14, 8, 5, 0, 0});
    ASSERT_TRUE(a->Id && b->Id);
    EXPECT_NE(*a->Id, *b->Id) << "the service hands out distinct identifiers";

    p.Tick();
    EXPECT_TRUE(shown.empty());
    WallClock::advance(60);
    p.Tick();
    EXPECT_EQ(shown, std::vector<std::string>{"at 8:01"});
    EXPECT_EQ(received, std::vector<std::string>{"at 8:01"});
    p.Tick();
    EXPECT_EQ(shown.size(), 1u) << "shown once";
    EXPECT_EQ(p.scheduledCount(), 1u);
}

TEST_F(DesktopNotificationsPlatformTest, CancelledNotificationsAreNeverShown) {
    auto p = Make();
    auto a = Note(p, "a");
    a->Id = 12;
    auto b = Note(p, "b");
    p.ScheduleNotification(*a, {2026, 3, 14, 8, 1, 0, 0});
    p.ScheduleNotification(*b, {2026, 3, 14, 8, 1, 0, 0});
    EXPECT_EQ(a->Id, 12) << "an identifier given is kept";
    p.CancelNotification(12);
    WallClock::advance(120);
    p.Tick();
    EXPECT_EQ(shown, std::vector<std::string>{"b"});

    p.ScheduleNotification(*a, {2026, 3, 14, 9, 0, 0, 0});
    p.CancelAllScheduledNotifications();
    WallClock::advance(3600);
    p.Tick();
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(DesktopNotificationsPlatformTest, WithoutADaemonItSaysSoOnceAndStopsTrying) {
    auto p = Make(/*showWorks=*/false);
    for (const char* t : {"a", "b", "c"}) {
        auto n = Note(p, t);
        p.ScheduleNotification(*n, {2026, 3, 14, 8, 1, 0, 0});
    }
    int received = 0;
    p.NotificationReceived.add([&](std::shared_ptr<VxGameNotification>) { ++received; });
    LogCapture log;
    WallClock::advance(120);
    p.Tick();
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(log.count("the desktop cannot show notifications (no daemon)"), 1u);
    EXPECT_FALSE(p.available());
    EXPECT_EQ(received, 3) << "the schedule still works";
}

// The game's own path to the desktop on the real clock, with no session bus to find a daemon
// on (a CI box, a bare terminal): one warning, nothing thrown, and the schedule still reports
// what fell due.
TEST_F(DesktopNotificationsPlatformTest, WithoutASessionBusTheDesktopFailsSoftly) {
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string kept = before ? before : "";
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/rustmere-no-bus", 1);
    WallClock::useRealClock();
    {
        DesktopNotificationsPlatform p;
        int received = 0;
        p.NotificationReceived.add([&](std::shared_ptr<VxGameNotification>) { ++received; });
        for (const char* t : {"a", "b"}) {
            auto n = Note(p, t);
            p.ScheduleNotification(*n, WallClock::now());
        }
        LogCapture log;
        p.Tick();
        p.Tick();
        EXPECT_FALSE(p.available());
        EXPECT_EQ(log.count("the desktop cannot show notifications"), 1u);
        EXPECT_EQ(received, 2);
    }
    if (before)
        ::setenv("DBUS_SESSION_BUS_ADDRESS", kept.c_str(), 1);
    else
        ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

TEST_F(DesktopNotificationsPlatformTest, PermissionIsGrantedAtOnce) {
    auto p = Make();
    bool granted = false;
    p.RequestNotificationPermission([&](bool g) { granted = g; });
    EXPECT_TRUE(granted);
    EXPECT_EQ(p.GetLastNotification(), nullptr);
}

} // namespace
} // namespace rm::test

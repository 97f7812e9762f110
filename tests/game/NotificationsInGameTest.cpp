// The notifications in the assembled game: the driver's `focus` command sends the game to the
// background and back the way the window does, and the queue follows; the file they are kept
// in is the data folder's "notifications.bin".
#include "GameFixture.h"
#include "engine/io/Files.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxNotificationsConsole.h"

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

    const auto& away = states[1]["notifications"];
    EXPECT_FALSE(away["foreground"].get<bool>());
    ASSERT_EQ(away["queued"].size(), 2u);
    for (const auto& q : away["queued"])
        EXPECT_TRUE(q["scheduled"].get<bool>()) << q.dump();
    EXPECT_TRUE(io::exists(data / "notifications.bin"));

    // Back in front: the press job, not marked to come back, is gone; the daily one returns.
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

} // namespace
} // namespace rm::test

/*
 * Checks conversions between text stamps, date fields and seconds counted from 1970, and a
 * process-wide clock that can be swapped for a simulated one. The simulated clock stands still
 * until advance() moves it. Because that choice is static state, the fixture goes back to the real
 * clock after each test. The last test is about the scene's own clock, which adds up the steps
 * given to tick().
 */
#include "engine/time/WallClock.h"

#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

namespace {
// Every test leaves the process on the real clock, as it found it.
class WallClockTest : public ::testing::Test {
  protected:
    void TearDown() override { WallClock::useRealClock(); }
};
} // namespace

TEST_F(WallClockTest, ParseAndFormatRoundTrip) {
    for (const char* text :
         {"2024/02/29 23:59:59", "1999/12/31 00:00:00", "2023/01/01 12:30:05", "2100/03/01 07:08:09"}) {
        auto t = WallClock::parse(text);
        // Ends the test before *t would read an empty result.
        ASSERT_TRUE(t) << text;
        EXPECT_EQ(WallClock::format(*t), text);
    }
    auto t = WallClock::parse("2023/07/04 09:05:03");
    ASSERT_TRUE(t);
    // Comparing the fields catches a parse and a format that are wrong in the same way, which a
    // round trip would hide.
    EXPECT_EQ(*t, (LocalDateTime{2023, 7, 4, 9, 5, 3, 0}));
}

TEST_F(WallClockTest, ParseRejectsWhatIsNotARealStamp) {
    // Both ranges and shape are strict. A missing leading zero, a dash for a slash, a "T" or a
    // trailing space is refused just like month 13.
    for (const char* text :
         {"2023/02/31 10:00:00", // 31 February
          "2023/02/29 10:00:00", // not a leap year
          "2100/02/29 10:00:00", // centuries are not, unless divisible by 400
          "2023/13/01 10:00:00", "2023/00/10 10:00:00", "2023/04/31 10:00:00", "2023/01/01 24:00:00",
          "2023/01/01 10:60:00", "2023/01/01 10:00:60", "2023-01-01 10:00:00", "2023/1/01 10:00:00",
          "2023/01/01 10:00:00 ", "2023/01/01T10:00:00", "", "20a3/01/01 10:00:00", "2023/01/01 -1:00:00"}) {
        EXPECT_FALSE(WallClock::parse(text)) << '"' << text << '"';
    }
    EXPECT_TRUE(WallClock::parse("2000/02/29 10:00:00")) << "2000 was a leap year";
}

TEST_F(WallClockTest, SecondsRoundTripAcrossLeapDays) {
    // The dates sit where day counting tends to break: the end of February in leap years, a common
    // year and the century year 2100, the turn of a year, and 1970, where the seconds go from
    // negative to positive.
    struct Case {
        const char* stamp;
        const char* plusOneDay;
    };
    for (Case c : std::vector<Case>{{"2024/02/28 12:00:00", "2024/02/29 12:00:00"},
                                    {"2024/02/29 12:00:00", "2024/03/01 12:00:00"},
                                    {"2023/02/28 23:59:59", "2023/03/01 23:59:59"},
                                    {"2000/02/28 00:00:00", "2000/02/29 00:00:00"},
                                    {"2100/02/28 00:00:00", "2100/03/01 00:00:00"},
                                    {"1969/12/31 23:00:00", "1970/01/01 23:00:00"},
                                    {"2023/12/31 23:59:59", "2024/01/01 23:59:59"}}) {
        LocalDateTime t = *WallClock::parse(c.stamp);
        std::int64_t s = WallClock::toSeconds(t);
        EXPECT_EQ(WallClock::fromSeconds(double(s)), t) << c.stamp;
        EXPECT_EQ(WallClock::format(WallClock::fromSeconds(double(s + 86400))), c.plusOneDay) << c.stamp;
    }
    EXPECT_EQ(WallClock::toSeconds(*WallClock::parse("1970/01/01 00:00:00")), 0);
    EXPECT_EQ(WallClock::toSeconds(*WallClock::parse("2024/03/01 00:00:00")) -
                  WallClock::toSeconds(*WallClock::parse("2024/02/01 00:00:00")),
              29 * 86400);
    // A fraction of a second stays on the same second and shows as milliseconds.
    LocalDateTime f = WallClock::fromSeconds(1.75);
    EXPECT_EQ(f.second, 1);
    EXPECT_EQ(f.millisecond, 750);
    // Rounds down and not towards zero. Half a second before 1970 belongs to the last second of
    // 1969, and cutting off the fraction would give 1970/01/01 00:00:00.
    EXPECT_EQ(WallClock::format(WallClock::fromSeconds(-0.5)), "1969/12/31 23:59:59");
}

TEST_F(WallClockTest, SimulatedClockStandsStillUntilAdvanced) {
    WallClock::simulate(*WallClock::parse("2024/02/28 23:59:30"));
    EXPECT_TRUE(WallClock::simulated());
    EXPECT_EQ(WallClock::format(WallClock::now()), "2024/02/28 23:59:30");
    EXPECT_EQ(WallClock::format(WallClock::now()), "2024/02/28 23:59:30");
    WallClock::advance(31);
    EXPECT_EQ(WallClock::format(WallClock::now()), "2024/02/29 00:00:01");
    // Neither half shows in the text by itself. The clock must keep the fraction between calls to
    // get from 00:00:01 to 00:00:02.
    WallClock::advance(0.5);
    WallClock::advance(0.5);
    EXPECT_EQ(WallClock::format(WallClock::now()), "2024/02/29 00:00:02");
    // There is no 29 February in 2025, so 365 days after 2024/02/29 is the 28th.
    WallClock::advance(86400.0 * 365);
    EXPECT_EQ(WallClock::format(WallClock::now()), "2025/02/28 00:00:02");
    WallClock::useRealClock();
    EXPECT_FALSE(WallClock::simulated());
    EXPECT_GT(WallClock::now().year, 2020);
}

TEST(EngineClockTest, TheSceneAdvancesTimeAndFramesByTheStep) {
    Scene scene;
    scene.start();
    for (int i = 0; i < 120; ++i)
        scene.tick(1.f / 60);
    EXPECT_EQ(scene.clock().frameCount(), 120u);
    // 1/60 has no exact float value, so 120 steps add up to 2 s only within a tolerance.
    EXPECT_NEAR(scene.clock().time(), 2.0, 1e-5);
    EXPECT_FLOAT_EQ(scene.clock().deltaTime(), 1.f / 60);
}

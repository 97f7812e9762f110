// The two pieces every watched countdown is made of: the ticker that steps once per whole
// second of the game clock, and the countdown that credits the time away from a stored stamp
// and takes one second off per step.
#include "engine/time/Countdown.h"

#include "engine/time/SecondTicker.h"
#include "engine/time/WallClock.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace rm;

namespace {

TEST(SecondTicker, StepsAtTheNextWholeSecondAndNeverTwiceInOneFrame) {
    struct Frame {
        double clock; // the game clock at this frame
        bool due;
        double next; // the second of the step after it
    };
    SecondTicker ticker;
    EXPECT_EQ(ticker.next(), 1);
    for (const Frame& f : std::vector<Frame>{
             {0.0, false, 1},
             {0.99, false, 1},
             {1.0, true, 2}, // exactly on the second
             {1.01, false, 2},
             {1.99, false, 2},
             {2.01, true, 3},
             {5.5, true, 6}, // a long frame: one step, and the seconds between are lost
             {5.9, false, 6},
             {6.0, true, 7},
             {7.0, true, 8}, // a frame on each second steps each time
             {100.25, true, 101},
         }) {
        SCOPED_TRACE(f.clock);
        EXPECT_EQ(ticker.due(f.clock), f.due);
        EXPECT_EQ(ticker.next(), f.next);
    }
}

TEST(SecondTicker, ARestartWaitsAWholeSecondFromTheSecondItIsIn) {
    struct Case {
        double startedAt;
        double firstNotDue;
        double firstDue;
    };
    for (const Case& c : std::vector<Case>{{0.0, 0.999, 1.0}, {12.4, 12.99, 13.0}, {12.0, 12.5, 13.0}}) {
        SCOPED_TRACE(c.startedAt);
        SecondTicker ticker; // would be due at once, at second 1
        ticker.restart(c.startedAt);
        EXPECT_FALSE(ticker.due(c.startedAt));
        EXPECT_FALSE(ticker.due(c.firstNotDue));
        EXPECT_TRUE(ticker.due(c.firstDue));
    }
    // A ticker made for a later first step waits for it.
    SecondTicker late(3);
    EXPECT_FALSE(late.due(2.99));
    EXPECT_TRUE(late.due(3.0));
}

TEST(Countdown, TheTimeAwayIsNeverNegativeAndAnUnreadableStampIsNone) {
    EXPECT_DOUBLE_EQ(Countdown::secondsAway(100.0, 160.5), 60.5);
    EXPECT_DOUBLE_EQ(Countdown::secondsAway(100.0, 100.0), 0.0);
    EXPECT_DOUBLE_EQ(Countdown::secondsAway(100.0, 40.0), 0.0) << "a clock set back credits nothing";

    const double stamp = static_cast<double>(WallClock::toSeconds(*WallClock::parse("2024/05/01 08:00:00")));
    EXPECT_EQ(Countdown::secondsAway("2024/05/01 08:00:00", stamp + 90.25), std::optional<double>(90.25));
    EXPECT_EQ(Countdown::secondsAway("2024/05/01 08:00:00", stamp - 86400.0), std::optional<double>(0.0));
    for (const char* unreadable : {"", "yesterday", "2024/02/30 08:00:00", "not a time"})
        EXPECT_EQ(Countdown::secondsAway(unreadable, stamp), std::nullopt) << unreadable;
}

TEST(Countdown, CreditingTheTimeAwayEndsItOrTakesItsWholeSecondsOff) {
    struct Case {
        int left;
        double away;
        Countdown::Credit credit;
        int leftAfter;
    };
    using C = Countdown::Credit;
    for (const Case& c : std::vector<Case>{
             {60, 0.0, C::Counting, 60},
             {60, 0.9, C::Counting, 60}, // the fraction waits for the ticks
             {60, 10.5, C::Counting, 50},
             {60, 59.99, C::Counting, 1},
             {60, 60.0, C::EndedNow, 0}, // exactly the time left ends it
             {60, 3600.0, C::EndedNow, 0},
             {60, -30.0, C::Counting, 60}, // a clock set back adds nothing
             {1, 1.0, C::EndedNow, 0},
             {0, 0.0, C::EndedBefore, 0},
             {0, -30.0, C::EndedBefore, 0}, // ended, and a clock set back does not restart it
             {-5, 10.0, C::EndedBefore, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.left << " left, " << c.away << " away");
        int stored = c.left;
        Countdown countdown(stored);
        EXPECT_EQ(countdown.creditTimeAway(c.away), c.credit);
        EXPECT_EQ(stored, c.leftAfter) << "the record's own field is counted";
        EXPECT_EQ(countdown.ended(), c.leftAfter == 0);
    }
}

TEST(Countdown, WhatIsLeftAtAMomentIsRoundedDownAndChangesNothing) {
    struct Case {
        int left;
        double away;
        int expected;
    };
    for (const Case& c : std::vector<Case>{
             {60, 0.0, 60},
             {60, 0.4, 59}, // 59.6 s still to run
             {60, 59.5, 0},
             {60, 61.0, 0},
             {60, -100.0, 60}, // a clock set back gives no time back
             {0, 0.0, 0},
         }) {
        SCOPED_TRACE(testing::Message() << c.left << " left, " << c.away << " away");
        int stored = c.left;
        EXPECT_EQ(Countdown(stored).leftAfter(c.away), c.expected);
        EXPECT_EQ(stored, c.left);
    }
}

TEST(Countdown, TicksTakeASecondEachAndStopAtZero) {
    int stored = 3;
    Countdown countdown(stored);
    EXPECT_FALSE(countdown.tick());
    EXPECT_FALSE(countdown.tick());
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(countdown.tick());
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(countdown.tick());
    EXPECT_EQ(stored, 0) << "never below zero";

    // Something else ending the record between two ticks: the next tick reports the end.
    stored = 40;
    EXPECT_FALSE(countdown.tick());
    stored = 0;
    EXPECT_TRUE(countdown.tick());
    stored = 40;
    countdown.end();
    EXPECT_EQ(stored, 0);
    EXPECT_TRUE(countdown.ended());
}

} // namespace

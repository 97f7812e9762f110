// The simulated network's limit on rewarded videos: the wait after a reward, the daily share
// that lasts until the next local midnight, and the fill rate.
#include "services/desktop/RewardedAdLimit.h"

#include "engine/time/WallClock.h"

#include <gtest/gtest.h>
#include <vector>

namespace rm::test {
namespace {

// Seconds of 2024/05/01 at the given time of day.
double At(int hour, int minute, int second = 0) {
    return double(WallClock::toSeconds({2024, 5, 1, hour, minute, second}));
}

TEST(RewardedAdLimitTest, TheWaitFollowsTheLastRewardAndTheDaysShare) {
    struct Case {
        const char* what;
        RewardedAdLimit::Rules rules;
        std::vector<double> rewards;
        double now;
        double wait;
    };
    const RewardedAdLimit::Rules cap{1, 180, 20};
    std::vector<double> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(At(8, 0) + i * 200);
    std::vector<double> nineteen(twenty.begin(), twenty.end() - 1);
    std::vector<double> yesterday;
    for (double t : twenty)
        yesterday.push_back(t - 24 * 3600);
    const Case cases[] = {
        {"no reward yet", cap, {}, At(8, 0), 0},
        {"a minute after a reward", cap, {At(8, 0)}, At(8, 1), 120},
        {"just as the wait ends", cap, {At(8, 0)}, At(8, 3), 0},
        {"long after", cap, {At(8, 0)}, At(12, 0), 0},
        {"the day's nineteenth, three minutes on", cap, nineteen, nineteen.back() + 180, 0},
        {"the day's twentieth: until midnight", cap, twenty, twenty.back() + 200,
         At(23, 59, 59) + 1 - (twenty.back() + 200)},
        {"twenty yesterday: today is new", cap, yesterday, At(8, 0), 0},
        {"no daily cap", {1, 180, 0}, twenty, twenty.back() + 180, 0},
        {"no wait, a daily cap of two",
         {1, 0, 2},
         {At(8, 0), At(8, 0, 5)},
         At(9, 0),
         At(23, 59, 59) + 1 - At(9, 0)},
        {"neither", {1, 0, 0}, twenty, twenty.back(), 0},
        // The clock set back after a reward (by hand, or the fall-back hour of daylight saving):
        // the wait is never longer than its full length.
        {"an hour back, a minute after a reward", cap, {At(8, 0)}, At(7, 1), 180},
        // The day's share stays used on the day the clock went back to: until its midnight.
        {"a day back after the day's twentieth", cap, twenty, twenty.back() - 24 * 3600,
         At(0, 0) - (twenty.back() - 24 * 3600)},
    };
    for (const Case& c : cases) {
        RewardedAdLimit limit(c.rules);
        for (double t : c.rewards)
            limit.rewarded(t);
        EXPECT_DOUBLE_EQ(limit.secondsUntilNext(c.now), c.wait) << c.what;
        EXPECT_EQ(limit.fills(c.now, 0), c.wait <= 0) << c.what << ": a capped request is never filled";
    }
}

TEST(RewardedAdLimitTest, WithTheClockSetBackTheWaitRunsDownFromItsFullLength) {
    RewardedAdLimit limit({1, 180, 0});
    limit.rewarded(At(8, 0));
    EXPECT_DOUBLE_EQ(limit.secondsUntilNext(At(7, 0)), 180) << "an hour back: the whole wait, not 63 minutes";
    EXPECT_DOUBLE_EQ(limit.secondsUntilNext(At(7, 2)), 60);
    EXPECT_DOUBLE_EQ(limit.secondsUntilNext(At(7, 3)), 0);
    EXPECT_TRUE(limit.fills(At(7, 3), 0));
}

TEST(RewardedAdLimitTest, TheDaysRewardsAreCountedByLocalDay) {
    RewardedAdLimit limit({1, 0, 20});
    limit.rewarded(At(23, 58));
    limit.rewarded(At(23, 59));
    EXPECT_EQ(limit.rewardsOnDayOf(At(23, 59, 30)), 2);
    limit.rewarded(At(23, 59) + 120); // 00:01 the next day
    EXPECT_EQ(limit.rewardsOnDayOf(At(23, 59) + 130), 1);
}

TEST(RewardedAdLimitTest, ARequestIsFilledWhenTheDrawFallsUnderTheFillRate) {
    struct Case {
        double fillRate;
        double draw;
        bool fills;
    };
    const Case cases[] = {
        {0.8, 0.0, true},   {0.8, 0.79, true}, {0.8, 0.8, false},
        {0.8, 0.99, false}, {0.0, 0.0, false}, {1.0, 0.999, true},
    };
    for (const Case& c : cases) {
        const RewardedAdLimit limit({c.fillRate, 0, 0});
        EXPECT_EQ(limit.fills(At(8, 0), c.draw), c.fills) << c.fillRate << " " << c.draw;
    }
}

} // namespace
} // namespace rm::test

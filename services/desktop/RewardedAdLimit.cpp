#include "services/desktop/RewardedAdLimit.h"

#include <algorithm>
#include <cmath>

namespace rm {

namespace {

constexpr double kDay = 24 * 60 * 60;

double dayOf(double seconds) {
    return std::floor(seconds / kDay);
}

} // namespace

int RewardedAdLimit::rewardsOnDayOf(double now) const {
    rebase(now);
    const double day = dayOf(now);
    return int(std::count_if(rewards_.begin(), rewards_.end(), [day](double t) { return dayOf(t) == day; }));
}

double RewardedAdLimit::secondsUntilNext(double now) const {
    double wait = 0;
    rebase(now);
    if (!rewards_.empty() && rules_.minSeconds > 0)
        wait = std::max(wait, rewards_.back() + rules_.minSeconds - now);
    // The day's share is used up: the next comes at the next local midnight.
    if (rules_.perDay > 0 && rewardsOnDayOf(now) >= rules_.perDay)
        wait = std::max(wait, (dayOf(now) + 1) * kDay - now);
    return std::max(wait, 0.0);
}

void RewardedAdLimit::rebase(double now) const {
    // The clock went back (by hand, or the fall-back hour of daylight saving): rewards "later"
    // than now were earned just now. Counted from their old times, the wait would last until the
    // clock caught up, hours longer than the wait itself; the day's share stays used.
    for (double& t : rewards_)
        t = std::min(t, now);
}

void RewardedAdLimit::rewarded(double now) {
    rebase(now);
    rewards_.push_back(now);
    // Only the last reward and today's count matter: older days can go.
    const double day = dayOf(now);
    std::erase_if(rewards_, [day](double t) { return dayOf(t) < day; });
}

} // namespace rm

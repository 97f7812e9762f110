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
    const double day = dayOf(now);
    return int(std::count_if(rewards_.begin(), rewards_.end(), [day](double t) { return dayOf(t) == day; }));
}

double RewardedAdLimit::secondsUntilNext(double now) const {
    double wait = 0;
    if (!rewards_.empty() && rules_.minSeconds > 0)
        wait = std::max(wait, rewards_.back() + rules_.minSeconds - now);
    // The day's share is used up: the next comes at the next local midnight.
    if (rules_.perDay > 0 && rewardsOnDayOf(now) >= rules_.perDay)
        wait = std::max(wait, (dayOf(now) + 1) * kDay - now);
    return std::max(wait, 0.0);
}

void RewardedAdLimit::rewarded(double now) {
    rewards_.push_back(now);
    // Only the last reward and today's count matter: older days can go.
    const double day = dayOf(now);
    std::erase_if(rewards_, [day](double t) { return dayOf(t) < day; });
}

} // namespace rm

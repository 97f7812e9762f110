/*
 * Turns a stored stamp and the current time into seconds away, then takes them off the referenced
 * field, stopping at zero.
 */
#include "engine/time/Countdown.h"

#include "engine/time/WallClock.h"

#include <algorithm>
#include <cmath>

namespace rm {

double Countdown::secondsAway(double stampSeconds, double nowSeconds) {
    return std::max(0.0, nowSeconds - stampSeconds);
}

std::optional<double> Countdown::secondsAway(std::string_view stamp, double nowSeconds) {
    const auto parsed = WallClock::parse(stamp);
    if (!parsed)
        return std::nullopt;
    return secondsAway(static_cast<double>(WallClock::toSeconds(*parsed)), nowSeconds);
}

int Countdown::leftAfter(double secondsAway) const {
    // Subtracts before truncating: 10 s left and 9.7 away gives 0, where creditTimeAway leaves 1.
    const double left = static_cast<double>(left_) - std::max(0.0, secondsAway);
    return left <= 0 ? 0 : static_cast<int>(left);
}

Countdown::Credit Countdown::creditTimeAway(double secondsAway) {
    if (left_ <= 0) {
        left_ = 0;
        return Credit::EndedBefore;
    }
    // Compared before truncating: a job with 10 s left is over after 10.0 s away.
    if (secondsAway >= static_cast<double>(left_)) {
        left_ = 0;
        return Credit::EndedNow;
    }
    // Less than left_ is away here, so at least 1 second remains; a negative time away takes
    // nothing off.
    if (secondsAway > 0)
        left_ -= static_cast<int>(secondsAway);
    return Credit::Counting;
}

bool Countdown::tick() {
    left_ = std::max(0, left_ - 1);
    return left_ == 0;
}

} // namespace rm

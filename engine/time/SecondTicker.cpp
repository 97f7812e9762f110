/*
 * Turns a fractional clock into steps: from 3.0 or 3.9 the next is 4.
 */
#include "engine/time/SecondTicker.h"

#include <cmath>

namespace rm {

bool SecondTicker::due(double now) {
    if (now < next_)
        return false;
    restart(now);
    return true;
}

void SecondTicker::restart(double now) {
    next_ = std::floor(now) + 1;
}

} // namespace rm

#pragma once
// What DataManager::CreditEnergyForTimeAway hands back to the status bar: how long the player
// was away, how much energy to tell them about, and how long the first refill step lasts.
// The operations themselves are declared in DataManager.h (money, diamonds, energy, levels).

namespace rm {

struct EnergyAwayCredit {
    // Seconds, with fraction, from the stored last login to now; negative when the clock was
    // set back since the last run.
    double secondsAway = 0;
    // Energy actually added (what the cap let through); the "energy received" notice is shown
    // only when this is at least 1.
    int received = 0;
    // Seconds until the first refill step: what is left of the minute that was running when
    // the game closed, or a whole minute.
    float firstStep = 60;
};

} // namespace rm

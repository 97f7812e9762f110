#pragma once
// The rules a production run is made by, the same for the water tower and the cement factory:
// the three managers, the amount stepper's bounds, the run's length and price, and the paid cut
// of the time left.
#include "core/actions/GameAction.h"
#include "core/model/CurrencyType.h"

#include <array>
#include <string>

namespace rm {

struct ProductionManager {
    int id = 0;
    // Per unit made, in `currency`.
    int price = 0;
    CurrencyType currency = CurrencyType::DOLLAR;
    int hoursPerUnit = 1;
    // What the manager's card shows; the run's length comes from hoursPerUnit alone.
    int speedPercent = 0;
    const char* unitsPerHour = "";
};

namespace production {

inline constexpr std::array<ProductionManager, 3> kManagers = {{
    {1, 2500, CurrencyType::DOLLAR, 4, 10, "0.25"},
    {2, 2750, CurrencyType::DOLLAR, 2, 0, "0.5"},
    {3, 5, CurrencyType::DIAMOND, 1, 25, "1"},
}};

// A cut takes a tenth of the time left, for this many diamonds, while more than kCutFloor
// seconds remain: below that the wait is short enough.
inline constexpr int kCutDiamonds = 5;
inline constexpr int kCutFloor = 300;

// The manager with that id, or null (0 is "none chosen").
const ProductionManager* ManagerById(int id);

// The stepper: minus never below 1, plus never above the level's largest run.
int StepDown(int amount);
int StepUp(int amount, int stockLimit);
// An amount read from elsewhere (a record, the driver) within 1 .. stockLimit.
int ClampAmount(int amount, int stockLimit);

// Hours the run takes: the amount times the manager's hours per unit (1 with none chosen).
int RunHours(int managerId, int amount);
int RunSeconds(int managerId, int amount);
// "{days}d {hours}h".
std::string RunTimeText(int hours);
// What the run costs: the manager's price per unit times the amount, in the manager's currency;
// nothing without a manager.
ActionCost RunCost(int managerId, int amount);

// The time left after one cut: nine tenths, rounded down; nothing is cut at kCutFloor or less.
bool CutOffered(int secondsLeft);
int CutSeconds(int secondsLeft);

} // namespace production
} // namespace rm

/*
 * Works out a run's bounds, length, price and time cut as plain functions of their arguments and
 * the kManagers table, with no state kept between calls.
 */
#include "core/production/ProductionRules.h"

#include "core/actions/UpgradeAction.h"

#include <algorithm>
#include <fmt/format.h>

namespace rm::production {

const ProductionManager* ManagerById(int id) {
    for (const ProductionManager& m : kManagers)
        if (m.id == id)
            return &m;
    return nullptr;
}

int StepDown(int amount) {
    return std::max(amount - 1, 1);
}

int StepUp(int amount, int stockLimit) {
    return amount + 1 <= stockLimit ? amount + 1 : amount;
}

int ClampAmount(int amount, int stockLimit) {
    return std::clamp(amount, 1, std::max(stockLimit, 1));
}

int RunHours(int managerId, int amount) {
    const ProductionManager* m = ManagerById(managerId);
    // A negative amount counts as 0, and an unknown manager as one hour per unit, so 5 units with
    // id 0 take 5 hours.
    return std::max(amount, 0) * (m ? m->hoursPerUnit : 1);
}

int RunSeconds(int managerId, int amount) {
    return RunHours(managerId, amount) * 3600;
}

std::string RunTimeText(int hours) {
    return fmt::format("{0}d {1}h", hours / 24, hours % 24);
}

ActionCost RunCost(int managerId, int amount) {
    const ProductionManager* m = ManagerById(managerId);
    if (!m || amount <= 0)
        return {};
    // Four units with manager 3 cost 20 diamonds.
    return CostIn(m->currency, m->price * amount);
}

bool CutOffered(int secondsLeft) {
    return secondsLeft > kCutFloor;
}

int CutSeconds(int secondsLeft) {
    if (!CutOffered(secondsLeft))
        return secondsLeft;
    // Whole seconds: nine tenths rounded down, without a float on the way.
    return static_cast<int>(static_cast<long long>(secondsLeft) * 9 / 10);
}

} // namespace rm::production

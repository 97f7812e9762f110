/*
 * Holds the sums for stored solar energy and packs the two changes of state, buying and
 * collecting, into GameActions. The functions at the top are pure and take their numbers as
 * arguments. Each action has a test that refuses or gives the cost and a write that saves the
 * change; the caller adds its own step for the memory it keeps. The write functions rely on their
 * test having passed, since they use the company and the database without checking again.
 */
#include "buildings/solar/SolarPanelsActions.h"

#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/SolarPanelsModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace rm::solar {

int Clamped(const SolarPanelsModel& m, int collected) {
    // std::clamp needs its bounds in order, so the level's cap must not be below 0.
    return std::clamp(collected, 0, m.GetMaxEnergyForLevel());
}

int CollectedAfter(const SolarPanelsModel& m, double secondsAway) {
    const int held = Clamped(m, m.Collected);
    // Written as a negation so that a NaN also counts as no time away.
    if (!(secondsAway > 0))
        return held;
    // With 10 held and 90 seconds away this makes 1.5 * 3 + 10 = 14.5, returned as 14 if the cap
    // allows.
    const double made = secondsAway / 60.0 * SolarPanelsModel::ENERGY_PER_MINUTE + held;
    const int cap = m.GetMaxEnergyForLevel();
    // Compared as a double before the cast, so a very long absence ends at the cap and cannot
    // overflow the int.
    return made >= cap ? cap : static_cast<int>(made);
}

int FirstTickSeconds(double secondsAway) {
    if (!(secondsAway > 0))
        return kSecondsPerTick;
    // The part of a minute already run: 150 seconds away leaves 30, so the first tick comes after
    // another 30.
    const double rest = std::fmod(secondsAway, static_cast<double>(kSecondsPerTick));
    if (rest <= 0)
        return kSecondsPerTick;
    // A rest of 59.8 would round to 0 seconds; the lower bound makes it 1.
    return std::clamp(static_cast<int>(std::lround(kSecondsPerTick - rest)), 1, kSecondsPerTick);
}

int EnergyToMove(int collected, int companyEnergy, int energyLimit) {
    if (collected <= 0)
        return 0;
    // The sum is taken in 64 bits so that it cannot overflow. With 40 stored, 90 in the company
    // and a limit of 100, the target is 100 and 10 move.
    const std::int64_t target = std::min<std::int64_t>(std::int64_t{companyEnergy} + collected, energyLimit);
    // A company already above its limit gives a negative difference, which becomes 0: a collection
    // never takes energy away.
    return static_cast<int>(std::clamp<std::int64_t>(target - companyEnergy, 0, collected));
}

// `bought` is captured by reference, so the caller's variable must live until the action has run.
GameAction BuyAction(DataManager& hub, std::shared_ptr<SolarPanelsModel>& bought) {
    GameAction a("buy solar panels");
    a.test = [&hub] {
        if (!hub.company || !hub.dbManager)
            return ActionCheck::Invalid("there is no company");
        // Asks the save and not a record in memory, so a second purchase is refused even if the
        // caller's copy is stale.
        if (hub.dbManager->GetSolarPanels(hub.company->CID)->Status == 100)
            return ActionCheck::Invalid("the solar panels are bought already");
        return kBuildingPrice.Check(hub);
    };
    a.write = [&hub, &bought] {
        hub.DropEmptiedWarehouseRows(kBuildingPrice.Check(hub).cost.items);
        auto row = hub.dbManager->BuySolarPanels(hub.company->CID);
        // Returning false reports the purchase as failed, and `bought` stays untouched.
        if (!row || row->_id == 0 || row->Status != 100)
            return false;
        bought = std::move(row);
        return true;
    };
    return a;
}

GameAction CollectAction(DataManager& hub, const SolarPanelsModel& held, int moved) {
    GameAction a(fmt::format("collect {} solar energy", moved));
    // The remainder is worked out from the snapshot now, so test and write agree on the same
    // numbers even if the live record ticks on.
    const SolarPanelsModel rest = [&] {
        SolarPanelsModel m = held;
        m.Collected = std::max(held.Collected - moved, 0);
        return m;
    }();
    a.test = [&hub, held, moved] {
        if (!hub.company || !hub.dbManager)
            return ActionCheck::Invalid("there is no company");
        if (held.Status != 100)
            return ActionCheck::Invalid("the solar panels are not bought");
        // Also guards `rest`: with 40 stored a move of 50 would otherwise leave 0 while adding 50
        // to the company.
        if (moved <= 0 || moved > held.Collected)
            return ActionCheck::Invalid(fmt::format("{} of {} stored", moved, held.Collected));
        if (std::int64_t{hub.company->Energy} + moved > hub.company->GetEnergyLimit())
            return ActionCheck::Invalid(
                fmt::format("{} energy would pass the limit of {}", moved, hub.company->GetEnergyLimit()));
        return ActionCheck::Free();
    };
    a.write = [&hub, rest, moved] {
        Company& c = *hub.company;
        log::info("energy {}", c.Energy + moved);
        // The refill stops at the level's cap, the panels at the company's limit: SetEnergy
        // would take back what the panels give above the first.
        c.Energy += moved;
        if (hub.dbManager->UpdateEnergy(c.Energy, c.CID) < 0)
            return false;
        // Listeners hear of the new energy only after the commit; the value is captured now, so
        // they get the amount this action wrote.
        hub.AfterCommit([&hub, energy = c.Energy] { hub.OnEnergyChanged(energy); });
        return hub.dbManager->UpdateSolarPanels(rest) >= 0;
    };
    return a;
}

} // namespace rm::solar

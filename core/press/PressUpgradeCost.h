#pragma once
// What the next step of each press upgrade track costs, from the press's price tables.
#include "core/Forward.h"
#include "core/model/CurrencyType.h"

namespace rm {

struct PressUpgradeCost {
    int price = 0;
    CurrencyType currency = CurrencyType::DOLLAR;

    // Raising the storage from the model's StorageLevel. The currency table stops three entries
    // short of the price table, so levels 14 to 17 stay in diamonds, the currency of the
    // last entries; from 18 on the last price (8000000 diamonds) repeats.
    static PressUpgradeCost Storage(const VehiclePressModel& model);
    // Raising the press speed from the model's PressSpeed: always dollars, the last price from
    // level 15 on.
    static PressUpgradeCost Speed(const VehiclePressModel& model);
};

} // namespace rm

#pragma once
// The warehouse (the one row of "Warehouse", made with the company): how many item units it
// holds, all kinds together.
#include "core/model/BuildingTables.h"

#include <array>
#include <cstddef>
#include <limits>

namespace rm {

struct WarehouseModel {
    static constexpr const std::array<int, 14>& prices = building_tables::kUpgradePrices;
    static constexpr const std::array<CurrencyType, 14>& currencies = building_tables::kUpgradeCurrencies;
    static constexpr std::array<int, 14> stockLimit = {100,  150,  200,  250,  400,  550,  700,
                                                       1000, 1250, 1500, 1750, 2000, 2250, 2500};

    int _id = 0;
    int CID = 0;
    // Starts at 1, one more per upgrade, no upper bound.
    int Level = 0;

    // stockLimit[Level] below 14; from 14 on 250 more per level after the last entry, so 13
    // and 14 both hold 2500 and 15 holds 2750.
    int GetStorageLimit() const {
        if (Level < 0)
            return 0;
        if (Level < static_cast<int>(prices.size()))
            return stockLimit[static_cast<std::size_t>(Level)];
        // Counted wide and held at the largest int, as any level a damaged save holds must be.
        const long long limit =
            stockLimit.back() + (static_cast<long long>(Level) - static_cast<long long>(prices.size())) * 250;
        return limit > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                       : static_cast<int>(limit);
    }
};

} // namespace rm

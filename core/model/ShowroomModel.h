#pragma once
// The showroom (a row of "ShowRoom" once bought): how many vehicles it displays.
#include "core/model/BuildingTables.h"

#include <array>

namespace rm {

struct ShowroomModel {
    static constexpr const std::array<int, 14>& prices = building_tables::kUpgradePrices;
    static constexpr const std::array<CurrencyType, 14>& currencies = building_tables::kUpgradeCurrencies;
    static constexpr const std::array<int, 15>& stockLimit = building_tables::kVehicleStockLimit;

    // Showroom vehicles refer to it by this id.
    int _id = 0;
    int CID = 0;
    // 1 when bought.
    int Level = 0;
    // 100 when owned.
    int Status = 0;

    // What the next level costs, from the shared table (15 diamonds from level 13 on).
    building_tables::UpgradeStep GetUpgradeCost() const { return building_tables::upgradeFromLevel(Level); }
    bool Owned() const { return _id != 0 && Status == 100; }

    // The parts-sales building's rule: stockLimit[Level] below 14, then 84 + (Level - 15) x 6.
    int GetStockLimit() const {
        return building_tables::vehicleStockForLevel(Level, static_cast<int>(prices.size()));
    }
};

} // namespace rm

#pragma once
// The parts-sales building (the one row of "SellUnitPartsBuilding", made with the company):
// how many stripped vehicles it takes.
#include "core/model/BuildingTables.h"

#include <array>

namespace rm {

struct SellVehiclePartsBuildingModel {
    static constexpr const std::array<int, 14>& prices = building_tables::kUpgradePrices;
    static constexpr const std::array<CurrencyType, 14>& currencies = building_tables::kUpgradeCurrencies;
    static constexpr const std::array<int, 15>& stockLimit = building_tables::kVehicleStockLimit;

    int _id = 0;
    int CID = 0;
    int Level = 0;

    // stockLimit[Level] below 14 (the price table's length); from 14 on 84 + (Level - 15) x 6,
    // so 13 and 14 both hold 78, 15 holds 84 and 16 holds 90.
    int GetStockLimit() const {
        return building_tables::vehicleStockForLevel(Level, static_cast<int>(prices.size()));
    }
};

} // namespace rm

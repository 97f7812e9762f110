#pragma once
// Upgrade and capacity tables that several buildings share. Each building's world object
// offers its upgrades from these, and the records' capacity rules read them, so the two can
// never disagree. Index = the building's current level.
#include "core/model/CurrencyType.h"

#include <array>
#include <cstddef>
#include <limits>

namespace rm::building_tables {

// Upgrade from this level: warehouse, parts-sales building and showroom.
inline constexpr std::array<int, 14> kUpgradePrices = {0,     1000,  5000,   10000, 15000, 20000, 25000,
                                                       50000, 75000, 100000, 5,     10,    15,    15};
inline constexpr std::array<CurrencyType, 14> kUpgradeCurrencies = {
    CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DOLLAR,  CurrencyType::DOLLAR,
    CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DOLLAR,  CurrencyType::DOLLAR,
    CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DIAMOND, CurrencyType::DIAMOND,
    CurrencyType::DIAMOND, CurrencyType::DIAMOND};

// The upgrade from `level` in the tables above: past the table's end the last entry (15
// diamonds), since such a building's level has no upper bound; a level below 1 comes only from
// a damaged save and pays the first real step.
struct UpgradeStep {
    int price = 0;
    CurrencyType currency = CurrencyType::DOLLAR;
    bool operator==(const UpgradeStep&) const = default;
};
constexpr UpgradeStep upgradeFromLevel(int level) {
    const int last = static_cast<int>(kUpgradePrices.size()) - 1;
    const auto i = static_cast<std::size_t>(level < 1 ? 1 : (level > last ? last : level));
    return {kUpgradePrices[i], kUpgradeCurrencies[i]};
}

// Vehicles (or bodies) held at this level: press storage, parts-sales building and showroom.
inline constexpr std::array<int, 15> kVehicleStockLimit = {6,  6,  12, 18, 24, 30, 36, 42,
                                                           48, 54, 60, 66, 72, 78, 84};

// Vehicles held at a level by a building whose price table has priceTableLength entries: the
// stock table below that length, past it six more per level counted from the stock table's
// length (84 + (level - 15) x 6). The press's price table is longer than the stock table;
// its levels 15 to 17 take the same six-per-level rule rather than read past the table.
constexpr int vehicleStockForLevel(int level, int priceTableLength) {
    if (level < 0)
        return 0;
    const int tableLength = static_cast<int>(kVehicleStockLimit.size());
    if (level < priceTableLength && level < tableLength)
        return kVehicleStockLimit[static_cast<std::size_t>(level)];
    // Counted wide and held at the largest int: a damaged save's level near the top of the int
    // range gives the most a building can hold, not an overflow.
    const long long stock = kVehicleStockLimit.back() + (static_cast<long long>(level) - tableLength) * 6;
    return stock > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                   : static_cast<int>(stock);
}

} // namespace rm::building_tables

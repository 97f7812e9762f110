#pragma once
// The solar panels (a row of "SolarPanels" once bought): energy made while the game runs and
// while it is closed, stored up to a cap until collected.
#include "core/model/CurrencyType.h"

#include <array>

namespace rm {

struct SolarPanelsModel {
    static constexpr int ENERGY_PER_MINUTE = 3;
    // Authored upgrade track; nothing in the game reads it (the panels stay at level 1).
    static constexpr std::array<int, 11> UpgradePrices = {0,      5000, 10000, 25000, 50000, 75000,
                                                          100000, 35,   55,    75,    100};
    static constexpr std::array<CurrencyType, 11> UpgradeCurrencies = {
        CurrencyType::DOLLAR,  CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DOLLAR,
        CurrencyType::DOLLAR,  CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DIAMOND,
        CurrencyType::DIAMOND, CurrencyType::DIAMOND, CurrencyType::DIAMOND};

    int _id = 0;
    int CID = 0;
    int Level = 0;
    // 100 when owned.
    int Status = 0;
    // Energy stored in the panels, never below 0.
    int Collected = 0;

    // 50 x Level + 220 for levels 2 to 10 (320 .. 720); 280 for every other level.
    int GetMaxEnergyForLevel() const { return Level >= 2 && Level <= 10 ? 50 * Level + 220 : 280; }
};

} // namespace rm

#pragma once
// The vehicle press (the one row of "VehiclePress", made with the company): how many bodies
// its storage holds and how much faster than the catalogue time it presses.
#include "core/model/BuildingTables.h"

#include <array>
#include <cstddef>

namespace rm {

struct VehiclePressModel {
    // Storage upgrade from this level (the world object charges these).
    static constexpr std::array<int, 18> prices = {0,       1000,    5000,    10000,   25000,   50000,
                                                   100000,  250000,  500000,  750000,  1000000, 2000000,
                                                   3000000, 4000000, 5000000, 6000000, 7000000, 8000000};
    static constexpr std::array<CurrencyType, 14> currencies = {
        CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DOLLAR, CurrencyType::DOLLAR,
        CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DOLLAR, CurrencyType::DOLLAR,
        CurrencyType::DOLLAR,  CurrencyType::DOLLAR, CurrencyType::DOLLAR, CurrencyType::DIAMOND,
        CurrencyType::DIAMOND, CurrencyType::DIAMOND};
    static constexpr const std::array<int, 15>& stockLimit = building_tables::kVehicleStockLimit;
    // Speed upgrade from this level, always in dollars.
    static constexpr std::array<int, 16> pricesPressSpeed = {
        0,      1000,   2500,   5000,    10000,   25000,   50000,   100000,
        250000, 500000, 750000, 1000000, 1500000, 2000000, 3000000, 4000000};
    // Speed bonus in percent at PressSpeed = index + 1.
    static constexpr std::array<int, 15> valuesPressSpeed = {0,  10, 15, 20, 25, 30, 35, 40,
                                                             45, 50, 52, 54, 56, 58, 60};

    int _id = 0;
    int CID = 0;
    int StorageLevel = 0;
    float StorageLevelUpdateSeconds = 0; // stored, not used
    int PressSpeed = 0;
    float PressSpeedUpdateSeconds = 0; // stored, not used

    // Bodies the storage holds. The stock table ends at level 14 while the price table goes to
    // 17, so levels 15 to 17 continue the six-per-level rule that applies from 18 on (84, 90,
    // 96, then 102 at 18) instead of reading past the table.
    int GetStorageLimit() const {
        return building_tables::vehicleStockForLevel(StorageLevel, static_cast<int>(prices.size()));
    }
    // Speed bonus in percent; 60 from level 16 on. A level below 1 (never stored) gives 0.
    int GetCurrentPressSpeed() const {
        if (PressSpeed < 1)
            return 0;
        if (PressSpeed < static_cast<int>(pricesPressSpeed.size()))
            return valuesPressSpeed[static_cast<std::size_t>(PressSpeed - 1)];
        return valuesPressSpeed.back();
    }
    // Length of a press job at the current speed for a vehicle whose catalogue press time is
    // pressDurationSeconds: D - floor(D x s / 100).
    int GetJobSeconds(int pressDurationSeconds) const {
        return pressDurationSeconds - pressDurationSeconds * GetCurrentPressSpeed() / 100;
    }
};

} // namespace rm

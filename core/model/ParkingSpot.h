#pragma once
// One parking spot of the yard, held by its world object. Index 0 of the price arrays is the
// purchase; index k (1..3) the upgrade to level k.
#include "core/model/CurrencyType.h"

#include <array>
#include <string>

namespace rm {

struct ParkingSpot {
    int id = 0;
    // Run-time copy of the owned spot's stored level; never saved from here.
    int currentLevel = 1;
    std::string parkingSpotName;
    int playerMinLevel = 0;
    std::array<int, 4> prices{};
    std::array<CurrencyType, 4> currencies{};
    int VehicleId = 0; // authored, not read

    int GetPlayerMinLevel() const { return playerMinLevel; }
};

} // namespace rm

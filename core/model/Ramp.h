#pragma once
// One ramp of the yard, held by its world object. Index 0 of the price arrays is the
// purchase; index k (1..3) the upgrade to level k.
#include "core/model/CurrencyType.h"

#include <array>
#include <string>

namespace rm {

struct Ramp {
    int id = 0;
    std::string rampName;
    std::array<int, 4> prices{};
    std::array<CurrencyType, 4> currencies{};
    int minLevel = 0;
    // Run-time copy of the owned ramp's stored level; never saved from here.
    int currentLevel = 0;
};

} // namespace rm

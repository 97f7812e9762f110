#pragma once
// One production building's record as the building, its popup and its actions share it: the
// water tower and the cement factory keep the same run state (the cement factory takes a third
// material), so both are held in this one shape and turned into their own rows only where the
// save reads and writes them.
#include "core/model/ProductionLevels.h"

#include <array>

namespace rm {

struct ProductionRun {
    int _id = 0;
    int CID = 0;
    // 1 when bought, at most 12.
    int Level = 0;
    // Units of each input material the current run took (the water tower uses two).
    std::array<int, 3> M = {0, 0, 0};
    // 0 = no manager.
    int ManagerID = 0;
    int ToolID = 0; // stored, not used
    // Units being made or waiting for collection; 0 when idle.
    int ProductionCount = 0;
    int ProductionDuration = 0;
    int ProductionDurationLeft = 0;
    int Collected = 0; // stored, not used
    // 100 when owned.
    int Status = 0;

    static constexpr int kOwned = 100;

    bool Owned() const { return Status == kOwned; }
    bool Running() const { return ProductionCount > 0 && ProductionDurationLeft > 0; }
    bool Ready() const { return ProductionCount > 0 && ProductionDurationLeft <= 0; }
    int GetStockLimit() const { return production_levels::stockLimit(Level); }
    int GetPriceForLevel() const { return production_levels::priceForLevel(Level); }
};

} // namespace rm

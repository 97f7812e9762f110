#pragma once
// The cement factory (a row of "CementFactory" once bought) and its current run.
#include "core/model/ProductionLevels.h"

namespace rm {

struct CementFactoryModel {
    int _id = 0;
    int CID = 0;
    // 1 when bought, at most 12.
    int Level = 0;
    // Units of the three input materials the current run took.
    int M1 = 0;
    int M2 = 0;
    int M3 = 0;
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

    int GetStockLimit() const { return production_levels::stockLimit(Level); }
    int GetPriceForLevel() const { return production_levels::priceForLevel(Level); }
};

} // namespace rm

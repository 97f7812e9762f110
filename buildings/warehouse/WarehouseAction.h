#pragma once
// What the warehouse popup asks of its building.

namespace rm {

enum class WarehouseAction : int {
    Upgrade = 0,
    BuySellItems = 1,
};

} // namespace rm

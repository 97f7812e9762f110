#pragma once
// Items found in a dismantled vehicle and not yet collected (a row of "VehicleWarehouseItems").
#include "core/Forward.h"

#include <memory>

namespace rm {

struct Vehicle_Warehouse_Item {
    int _id = 0;
    int ItemID = 0;
    // _id of the vehicle the items were found in (column UID).
    int VehicleID = 0;
    int ItemCount = 0;
    // First catalogue entry with ID = ItemID, or empty.
    std::shared_ptr<const WarehouseItem_SO> warehouseItem_SO;
};

} // namespace rm

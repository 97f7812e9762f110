#pragma once
// One item kind held in the warehouse (a row of "WarehouseItems").
#include "core/Forward.h"

#include <memory>

namespace rm {

struct WarehouseItemModel {
    int _id = 0;
    // ID of the catalogue item.
    int ItemID = 0;
    int CID = 0;
    int ItemCount = 0;
    // The catalogue entry for ItemID, resolved in memory; empty when the catalogue lacks it.
    std::shared_ptr<const WarehouseItem_SO> warehouseItem_SO;
};

} // namespace rm

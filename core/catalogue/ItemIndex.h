#pragma once
// The item catalogue indexed by ID (the hub's Warehouse_Key_Items). Entries are taken in list
// order and the first entry with an ID wins; a later duplicate is left out.
#include "core/model/WarehouseItem_SO.h"

#include <map>
#include <memory>
#include <vector>

namespace rm {

using WarehouseItemIndex = std::map<int, std::shared_ptr<const WarehouseItem_SO>>;

class ItemIndex {
  public:
    static WarehouseItemIndex Build(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& items);
};

} // namespace rm

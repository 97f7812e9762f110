#pragma once
// One item kind: market prices, the manufacture recipe and the kind the game looks it up by.
// The ids follow WarehouseItemsEnum, so an item's ID equals its key's number.
#include "core/model/WarehouseItemCategoryEnum.h"
#include "core/model/WarehouseItemsEnum.h"

#include <string>
#include <vector>

namespace rm {

struct WarehouseItem_SO {
    int ID = 0;
    std::string ItemName;
    std::string ItemSprite; // "item_<lowercase kind>"
    float MinPrice = 0;
    float MaxPrice = 0;
    int energyForManufacture = 10;
    int priceForManufacture = 100;
    int manufactureOutput = 1;
    // Ingredient ids and quantities, index-aligned; both empty for an item with no recipe.
    std::vector<int> manufactureItemsIds;
    std::vector<int> manufactureItemsQtys;
    WarehouseItemsEnum warehouseItemKey = WarehouseItemsEnum::None;
    WarehouseItemCategoryEnum WarehouseItemCategory = WarehouseItemCategoryEnum::Consumables;
};

} // namespace rm

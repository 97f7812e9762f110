#pragma once
// Item categories; the manufacture list hides RepairMaterials and ScrapMaterial.

namespace rm {

enum class WarehouseItemCategoryEnum : int {
    Consumables = 0,
    Tools = 1,
    RepairMaterials = 2,
    IllegalItems = 3,
    ScrapMaterial = 4,
};

} // namespace rm

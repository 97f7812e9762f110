#pragma once
// The handful of warehouse items found in a vehicle when its body comes off. Only catalogue
// entries from the third on are ever drawn (the first two are never found), never the scrap
// material, and never the same entry twice in one vehicle.
#include "core/Forward.h"

#include <memory>
#include <vector>

namespace rm {

class FoundItemDraw {
  public:
    // Found one at a time: Stone, TorqueWrench, HydraulicOil, HotGlueSticks.
    static bool AlwaysSingle(int itemId);

    // One attempt per try left: tries 1 gives 4 attempts, 4 gives 1, and 5 or more none
    // (a larger value counts no further attempts instead of running on without end). Each
    // attempt takes the entry at a uniform index in [2, items); it fails on an entry already
    // in `drawn`, the scrap material (ID 1) or an empty slot. Null when every attempt failed
    // or the catalogue has no third entry.
    static std::shared_ptr<const WarehouseItem_SO>
    GetRandomWarehouseItem_SO(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& items,
                              const std::vector<std::shared_ptr<const WarehouseItem_SO>>& drawn, int tries,
                              RandomSource& random);

    // 1 to 5 draws with 1 try each; each drawn item becomes an entry with ItemID and ItemCount
    // (1 for the always-single kinds, otherwise 1 to 3). A draw that finds nothing adds no
    // entry, so a vehicle can yield fewer entries, or none.
    static std::vector<std::shared_ptr<WarehouseItemModel>>
    Draw(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& items, RandomSource& random);
};

} // namespace rm

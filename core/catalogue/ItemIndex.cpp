#include "core/catalogue/ItemIndex.h"

namespace rm {

WarehouseItemIndex ItemIndex::Build(const std::vector<std::shared_ptr<const WarehouseItem_SO>>& items) {
    WarehouseItemIndex index;
    for (const auto& item : items) {
        if (item) {
            index.try_emplace(item->ID, item); // keeps the first entry with this ID
        }
    }
    return index;
}

} // namespace rm

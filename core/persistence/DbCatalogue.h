#pragma once
// The catalogue look-ups the database layer needs to link records to their entries. The hub
// points it at its own lists; a test can point it at lists of its own. Every list may be left
// unset, which links nothing.
#include "core/Forward.h"
#include "core/catalogue/ItemIndex.h"

#include <memory>
#include <vector>

namespace rm {

struct DbCatalogue {
    const std::vector<std::shared_ptr<const Vehicle>>* vehicles = nullptr;
    const std::vector<std::shared_ptr<const WarehouseItem_SO>>* items = nullptr;
    const WarehouseItemIndex* keyItems = nullptr;

    // The first vehicle with this id, or empty.
    std::shared_ptr<const Vehicle> VehicleById(int id) const;
    // The first item with this ID in list order, or empty.
    std::shared_ptr<const WarehouseItem_SO> FirstItemById(int id) const;
    // The item under this ID in the index. An id the index lacks means the save refers to an
    // item the catalogue no longer has: logged, and empty, so the action can go on.
    std::shared_ptr<const WarehouseItem_SO> KeyItem(int id) const;
};

} // namespace rm

#include "core/persistence/DbCatalogue.h"

#include "core/model/Vehicle.h"
#include "engine/core/Log.h"

namespace rm {

std::shared_ptr<const Vehicle> DbCatalogue::VehicleById(int id) const {
    if (!vehicles)
        return nullptr;
    for (const auto& v : *vehicles)
        if (v && v->id == id)
            return v;
    return nullptr;
}

std::shared_ptr<const WarehouseItem_SO> DbCatalogue::FirstItemById(int id) const {
    if (!items)
        return nullptr;
    for (const auto& item : *items)
        if (item && item->ID == id)
            return item;
    return nullptr;
}

std::shared_ptr<const WarehouseItem_SO> DbCatalogue::KeyItem(int id) const {
    if (keyItems) {
        auto it = keyItems->find(id);
        if (it != keyItems->end())
            return it->second;
    }
    log::warn("The save holds item {} which the item catalogue does not have", id);
    return nullptr;
}

} // namespace rm

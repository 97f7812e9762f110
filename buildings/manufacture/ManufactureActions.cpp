/*
 * Keeps the item rules as fixed id checks and builds two GameAction values without running them.
 * Each action gets a test that returns a refusal or a cost, and a write that changes the stored
 * rows and reports success. The lambdas hold references to the hub, the item and the caller's
 * result pointer, so those must outlive the action. Ingredients feeds both the cost and the write
 * of a manufacture, which keeps the two on the same list.
 */
#include "buildings/manufacture/ManufactureActions.h"

#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/ManufactureFactoryModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>

namespace rm::manufacture {

namespace {
// The Status a stored row must carry before BuyAction's write reports success.
constexpr int kOwned = 100;
} // namespace

bool Listed(const WarehouseItem_SO& item) {
    if (item.WarehouseItemCategory == WarehouseItemCategoryEnum::RepairMaterials ||
        item.WarehouseItemCategory == WarehouseItemCategoryEnum::ScrapMaterial)
        return false;
    return item.ID != 12 && item.ID != 22 && item.ID != 23 && item.ID != 24;
}

// Not interchangeable with Openable: item 10 is refused here and passes there, while 22, 23 and 24
// pass here and are kept out by Listed.
bool Selectable(int itemId) {
    return itemId != 1 && itemId != 10 && itemId != 12;
}

bool Openable(int itemId) {
    return itemId != 1 && itemId != 12 && itemId != 22 && itemId != 23 && itemId != 24;
}

std::vector<std::pair<int, int>> Ingredients(const DataManager& hub, const WarehouseItem_SO& item) {
    std::vector<std::pair<int, int>> out;
    // The shorter list sets the length, so both can be indexed safely: 3 ids with 2 quantities
    // give n = 2, and the third id is dropped.
    const std::size_t n = std::min(item.manufactureItemsIds.size(), item.manufactureItemsQtys.size());
    if (n != item.manufactureItemsIds.size() || n != item.manufactureItemsQtys.size())
        log::warn("The recipe of item {} has {} ingredients and {} quantities; the extra ones are left out",
                  item.ID, item.manufactureItemsIds.size(), item.manufactureItemsQtys.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int id = item.manufactureItemsIds[i];
        if (!hub.Warehouse_Key_Items.contains(id)) {
            log::warn("The recipe of item {} names item {}, which the catalogue lacks; left out", item.ID,
                      id);
            continue;
        }
        // Recipe order is kept, and an id named twice gives two pairs; nothing is merged here.
        out.emplace_back(id, item.manufactureItemsQtys[i]);
    }
    return out;
}

GameAction BuyAction(DataManager& hub, std::shared_ptr<ManufactureFactoryModel>& bought) {
    GameAction a("buy manufacture factory");
    a.test = [&hub] {
        if (!hub.company || !hub.dbManager)
            return ActionCheck::Invalid("there is no company");
        // An _id of 0 marks a factory not yet bought, so a second purchase is refused before the
        // price is looked at.
        if (hub.dbManager->GetManufactureFactory(hub.company->CID)->_id != 0)
            return ActionCheck::Invalid("the manufacture factory is bought already");
        return kBuildingPrice.Check(hub);
    };
    a.write = [&hub, &bought] {
        hub.DropEmptiedWarehouseRows(kBuildingPrice.Check(hub).cost.items);
        auto row = hub.dbManager->BuyManufactureFactory(hub.company->CID);
        // On failure `bought` is left as the caller passed it.
        if (!row || row->_id == 0 || row->Status != kOwned)
            return false;
        bought = std::move(row);
        return true;
    };
    return a;
}

GameAction ManufactureAction(DataManager& hub, const WarehouseItem_SO& item) {
    GameAction a(fmt::format("manufacture item {}", item.ID));
    a.test = [&hub, &item] {
        if (!hub.company || !hub.dbManager)
            return ActionCheck::Invalid("there is no company");
        // Openable, not Selectable, is the rule here, so item 10 can be manufactured if its output
        // is above 0.
        if (!Openable(item.ID) || item.manufactureOutput <= 0)
            return ActionCheck::Invalid(fmt::format("item {} is not manufactured", item.ID));
        ActionCost cost;
        // A negative price or energy counts as 0, so a bad catalogue entry cannot turn the cost
        // into a gain.
        cost.money = static_cast<float>(std::max(item.priceForManufacture, 0));
        cost.energy = std::max(item.energyForManufacture, 0);
        cost.items = Ingredients(hub, item);
        cost.space = item.manufactureOutput;
        return ActionCheck::Costs(std::move(cost));
    };
    a.write = [&hub, &item] {
        // An ingredient used up leaves no row; then the output, the unit's last write.
        hub.DropEmptiedWarehouseRows(Ingredients(hub, item));
        hub.UpdateWarehouseItemQuantity(item.ID, item.manufactureOutput);
        return true;
    };
    return a;
}

} // namespace rm::manufacture

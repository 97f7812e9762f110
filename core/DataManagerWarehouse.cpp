// DataManager: the warehouse level and its stock rows. The player's actions on them (the
// upgrade, a trade, a found item taken in) go through the action runner, which holds their
// price and the room they fill against the balances before anything is stored.
#include "core/DataManagerWarehouse.h"

#include "core/DataManager.h"
#include "core/actions/UpgradeAction.h"
#include "core/model/Company.h"
#include "core/model/VehicleModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace rm {

namespace {

// The company and its database, or null with one error line: a stock operation before the
// company load is a wiring fault, not a player action.
Company* StockCompany(const DataManager& hub, const char* operation) {
    if (!hub.company || !hub.dbManager) {
        log::error("{}: there is no company (the start-up did not load it)", operation);
        return nullptr;
    }
    return hub.company.get();
}

} // namespace

IWarehouseBuilding* DataManager::WarehouseBuilding() const {
    const auto buildings = scene().findObjectsOfType<IWarehouseBuilding>(true);
    return buildings.empty() ? nullptr : buildings.front();
}

std::shared_ptr<WarehouseModel> DataManager::GetWarehouse() {
    Company* c = StockCompany(*this, "GetWarehouse");
    if (!c)
        return std::make_shared<WarehouseModel>();
    return dbManager->GetWarehouse(c->CID);
}

GameAction DataManager::UpgradeWarehouseAction(int price, CurrencyType currencyType) {
    return UpgradeAction(
        "upgrade warehouse", price, currencyType,
        [this] { return StockCompany(*this, "UpgradeWarehouse") != nullptr; },
        [this] { return dbManager->UpgradeWarehouse(company->CID) >= 0; });
}

void DataManager::UpgradeWarehouse(int price, CurrencyType currencyType) {
    Run(UpgradeWarehouseAction(price, currencyType));
}

std::vector<std::shared_ptr<WarehouseItemModel>> DataManager::GetWarehouseItems() {
    Company* c = StockCompany(*this, "GetWarehouseItems");
    if (!c)
        return {};
    return dbManager->GetItemsFromWarehouse(c->CID);
}

std::shared_ptr<WarehouseItemModel> DataManager::GetItemFromWarehouse(int ItemId) {
    Company* c = StockCompany(*this, "GetItemFromWarehouse");
    if (!c)
        return nullptr;
    return dbManager->GetItemFromWarehouse(c->CID, ItemId);
}

void DataManager::AddWarehouseItem(const WarehouseItemModel& item) {
    Company* c = StockCompany(*this, "AddWarehouseItem");
    if (!c)
        return;
    dbManager->AddWarehouseItem(item, c->CID);
}

void DataManager::UpdateWarehouseItemQuantity(const WarehouseItemModel& m) {
    Company* c = StockCompany(*this, "UpdateWarehouseItemQuantity");
    if (!c)
        return;
    std::shared_ptr<WarehouseItemModel> stored = dbManager->GetItemFromWarehouse(c->CID, m.ItemID);
    if (stored) {
        stored->ItemCount = m.ItemCount;
        if (m.ItemCount <= 0)
            dbManager->DeleteWarehouseItem(*stored);
        else
            dbManager->UpdateWarehouseItemQuantity(*stored);
    } else if (m.ItemCount > 0) {
        dbManager->AddWarehouseItem(m, c->CID);
    }
}

void DataManager::DropEmptiedWarehouseRows(const std::vector<std::pair<int, int>>& items) {
    for (const auto& [itemId, quantity] : items) {
        if (quantity <= 0)
            continue;
        const auto row = GetItemFromWarehouse(itemId);
        if (row && row->ItemCount <= 0)
            UpdateWarehouseItemQuantity(*row);
    }
}

void DataManager::UpdateWarehouseItemQuantity(int itemId, int qty) {
    Company* c = StockCompany(*this, "UpdateWarehouseItemQuantity");
    if (!c)
        return;
    std::shared_ptr<WarehouseItemModel> stored = dbManager->GetItemFromWarehouse(c->CID, itemId);
    if (stored) {
        stored->ItemCount += qty;
        dbManager->UpdateWarehouseItemQuantity(*stored);
        return;
    }
    WarehouseItemModel item;
    item.ItemID = itemId;
    item.CID = c->CID;
    item.ItemCount = qty;
    dbManager->AddWarehouseItem(item, c->CID);
}

GameAction DataManager::TradeWarehouseItemAction(const WarehouseItemModel& m, float price) {
    GameAction a(fmt::format("trade item {} to {}", m.ItemID, m.ItemCount));
    // Copied: the market changes its record while the action is under way.
    const WarehouseItemModel wanted = m;
    a.test = [this, wanted, price] {
        if (!StockCompany(*this, "UpdateWarehouseItemQuantity"))
            return ActionCheck::Invalid("there is no company");
        if (!std::isfinite(price))
            return ActionCheck::Invalid(fmt::format("a price of {} for item {}", price, wanted.ItemID));
        const auto stored = dbManager->GetItemFromWarehouse(company->CID, wanted.ItemID);
        const int held = stored ? stored->ItemCount : 0;
        if (price > 0) {
            // A sale takes at least one unit from a row that exists; selling what is not held,
            // or a "sale" that leaves more than was held, would pay for nothing.
            if (!stored || wanted.ItemCount < 0 || wanted.ItemCount >= held)
                return ActionCheck::Invalid(fmt::format("a sale of item {} leaving {} (held: {})",
                                                        wanted.ItemID, wanted.ItemCount, held));
            return ActionCheck::Free();
        }
        if (price < 0) {
            // A purchase adds: one that would leave fewer units than are held charges for a loss.
            if (wanted.ItemCount <= held)
                return ActionCheck::Invalid(fmt::format("a purchase of item {} leaving {} (held: {})",
                                                        wanted.ItemID, wanted.ItemCount, held));
            // The room before the money: a player short of both learns first that the
            // warehouse is full, which no amount of money mends.
            if (!HasWarehouse_AvailableSpace(wanted.ItemCount - held))
                return ActionCheck::Refuse(Shortfall::Space);
            ActionCost cost;
            cost.money = -price;
            return ActionCheck::Costs(std::move(cost));
        }
        return ActionCheck::Free();
    };
    a.write = [this, wanted, price] {
        const auto stored = dbManager->GetItemFromWarehouse(company->CID, wanted.ItemID);
        int result = 0;
        if (stored) {
            stored->ItemCount = wanted.ItemCount;
            // A paid sale of the last unit drops the row; a free change keeps it even at 0.
            result = price > 0 && wanted.ItemCount == 0 ? dbManager->DeleteWarehouseItem(*stored)
                                                        : dbManager->UpdateWarehouseItemQuantity(*stored);
        } else {
            result = dbManager->AddWarehouseItem(wanted, company->CID);
        }
        if (result < 0)
            return false;
        if (price > 0)
            SetMoney(price);
        return true;
    };
    return a;
}

bool DataManager::UpdateWarehouseItemQuantity(const WarehouseItemModel& m, float price) {
    return Run(TradeWarehouseItemAction(m, price)) == ActionOutcome::Done;
}

int DataManager::CountTotalItemsInWarehouse() {
    Company* c = StockCompany(*this, "CountTotalItemsInWarehouse");
    if (!c)
        return 0;
    return dbManager->CountTotalQuantityFromWarehouse(c->CID);
}

bool DataManager::HasWarehouse_AvailableSpace(int qty) {
    Company* c = StockCompany(*this, "HasWarehouse_AvailableSpace");
    if (!c)
        return false;
    int limit = 0;
    IWarehouseBuilding* building = WarehouseBuilding();
    if (WarehouseModel* held = building ? building->GetWarehouse() : nullptr)
        limit = held->GetStorageLimit();
    else
        limit = GetWarehouse()->GetStorageLimit();
    // Widened: a huge quantity must not wrap round into room.
    const std::int64_t wanted = static_cast<std::int64_t>(CountTotalItemsInWarehouse()) + qty;
    return wanted <= limit;
}

GameAction DataManager::CollectFromDetachReceivedItemsAction(const Vehicle_Warehouse_Item& item) {
    GameAction a(fmt::format("collect found item {}", item._id));
    const Vehicle_Warehouse_Item found = item;
    a.test = [this, found] {
        if (!StockCompany(*this, "CollectFromDetachReceivedItems"))
            return ActionCheck::Invalid("there is no company");
        ActionCost cost;
        cost.space = found.ItemCount;
        return ActionCheck::Costs(std::move(cost));
    };
    // A failed write leaves the item found, so the player can try again rather than lose it.
    a.write = [this, found] { return dbManager->CollectFromDetachReceivedItems(found, company->CID) >= 0; };
    return a;
}

bool DataManager::CollectFromDetachReceivedItems(const Vehicle_Warehouse_Item& item) {
    return Run(CollectFromDetachReceivedItemsAction(item)) == ActionOutcome::Done;
}

void DataManager::SkipAllDetachReceivedItems(const VehicleModel& vehicleModel) {
    if (!StockCompany(*this, "SkipAllDetachReceivedItems"))
        return;
    const int vehicleId = vehicleModel._id;
    Store(fmt::format("skip the found items of vehicle {}", vehicleId),
          [this, vehicleId] { return dbManager->SkipAllDetachReceivedItems(vehicleId) >= 0; });
}

} // namespace rm

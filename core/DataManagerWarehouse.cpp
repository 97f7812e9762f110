// DataManager: the warehouse level and its stock rows. Every write goes through at once; the
// capacity test is separate because the callers need to know before they take anything from
// the player (a found item, a purchase, a press output).
#include "core/DataManagerWarehouse.h"

#include "core/DataManager.h"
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

void DataManager::UpgradeWarehouse(int price, CurrencyType currencyType) {
    Company* c = StockCompany(*this, "UpgradeWarehouse");
    if (!c)
        return;
    if (currencyType == CurrencyType::DOLLAR)
        SetMoney(static_cast<float>(-price));
    else
        SetDiamonds(-price);
    dbManager->UpgradeWarehouse(c->CID);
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

bool DataManager::UpdateWarehouseItemQuantity(const WarehouseItemModel& m, float price) {
    Company* c = StockCompany(*this, "UpdateWarehouseItemQuantity");
    if (!c)
        return false;
    if (!std::isfinite(price)) {
        log::error("UpdateWarehouseItemQuantity: refused a price of {} for item {}", price, m.ItemID);
        return false;
    }
    std::shared_ptr<WarehouseItemModel> stored = dbManager->GetItemFromWarehouse(c->CID, m.ItemID);
    if (price > 0) {
        // A sale takes at least one unit from a row that exists; selling what is not held, or
        // a "sale" that leaves more than was held, would pay for nothing.
        if (!stored || m.ItemCount < 0 || m.ItemCount >= stored->ItemCount) {
            log::error("UpdateWarehouseItemQuantity: refused a sale of item {} leaving {} (held: {})",
                       m.ItemID, m.ItemCount, stored ? stored->ItemCount : 0);
            return false;
        }
        stored->ItemCount = m.ItemCount;
        if (m.ItemCount == 0)
            dbManager->DeleteWarehouseItem(*stored);
        else
            dbManager->UpdateWarehouseItemQuantity(*stored);
        SetMoney(price);
        return true;
    }
    if (price < 0 && c->Money < -price)
        return false;
    // A purchase adds: one that would leave fewer units than are held charges for a loss.
    if (price < 0 && m.ItemCount <= (stored ? stored->ItemCount : 0)) {
        log::error("UpdateWarehouseItemQuantity: refused a purchase of item {} leaving {} (held: {})",
                   m.ItemID, m.ItemCount, stored ? stored->ItemCount : 0);
        return false;
    }
    if (stored) {
        stored->ItemCount = m.ItemCount;
        dbManager->UpdateWarehouseItemQuantity(*stored);
    } else {
        dbManager->AddWarehouseItem(m, c->CID);
    }
    if (price < 0)
        SetMoney(price);
    return true;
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

bool DataManager::CollectFromDetachReceivedItems(const Vehicle_Warehouse_Item& item) {
    Company* c = StockCompany(*this, "CollectFromDetachReceivedItems");
    if (!c || !HasWarehouse_AvailableSpace(item.ItemCount))
        return false;
    // A failed write leaves the item found, so the player can try again rather than lose it.
    return dbManager->CollectFromDetachReceivedItems(item, c->CID) >= 0;
}

void DataManager::SkipAllDetachReceivedItems(const VehicleModel& vehicleModel) {
    if (!StockCompany(*this, "SkipAllDetachReceivedItems"))
        return;
    dbManager->SkipAllDetachReceivedItems(vehicleModel._id);
}

} // namespace rm

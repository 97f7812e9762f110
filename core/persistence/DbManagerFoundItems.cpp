// Items found in dismantled vehicles ("VehicleWarehouseItems") and their way into the stock.
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/ColumnCheck.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"

#include <fmt/format.h>

namespace rm {
using namespace db_columns;

std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> DbManager::GetFoundVehicleWarehouseItems(int uid) {
    std::vector<std::shared_ptr<Vehicle_Warehouse_Item>> items;
    Read(fmt::format("SELECT * FROM {0} WHERE UID = {1}", TABLE_VEHICLE_WAREHOUSE_ITEMS, uid),
         [&](SQLite::Statement& row) {
             auto item = std::make_shared<Vehicle_Warehouse_Item>();
             item->_id = Int(row, 0);
             item->ItemID = Int(row, 1);
             item->VehicleID = Int(row, 2);
             item->ItemCount = CountColumn(row, 3, DbManager::TABLE_VEHICLE_WAREHOUSE_ITEMS);
             item->warehouseItem_SO = catalogue_.FirstItemById(item->ItemID);
             items.push_back(std::move(item));
         });
    return items;
}

int DbManager::AddFoundVehicleWarehouseItems(const std::vector<std::shared_ptr<WarehouseItemModel>>& items,
                                             int VehicleId) {
    int result = 0;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (CreateCommand(fmt::format("INSERT INTO {0} (ItemID, UID, ItemCount) VALUES ({1}, {2}, {3})",
                                      TABLE_VEHICLE_WAREHOUSE_ITEMS, item->ItemID, VehicleId,
                                      item->ItemCount)) < 0)
            result = -1;
    }
    return result;
}

int DbManager::AddToStock(int companyId, int ItemID, int quantity) {
    auto held = GetItemFromWarehouse(companyId, ItemID);
    if (held)
        return CreateCommand(fmt::format("UPDATE {0} SET ItemCount={1} WHERE _id={2}", TABLE_WAREHOUSE_ITEMS,
                                         held->ItemCount + quantity, held->_id));
    return CreateCommand(fmt::format("INSERT INTO {0} (ItemID, CID, ItemCount) VALUES ({1}, {2}, {3})",
                                     TABLE_WAREHOUSE_ITEMS, ItemID, companyId, quantity));
}

int DbManager::CollectFromDetachReceivedItems(const Vehicle_Warehouse_Item& item, int companyId) {
    // Stock first, then the found row: a failed read or write on the way leaves the item where
    // it was instead of losing it between the two tables.
    if (AddToStock(companyId, item.ItemID, item.ItemCount) < 0)
        return -1;
    return CreateCommand(
        fmt::format("DELETE FROM {0} WHERE _id={1}", TABLE_VEHICLE_WAREHOUSE_ITEMS, item._id));
}

int DbManager::SkipAllDetachReceivedItems(int uid) {
    return CreateCommand(fmt::format("DELETE FROM {0} WHERE UID = {1}", TABLE_VEHICLE_WAREHOUSE_ITEMS, uid));
}

} // namespace rm

// The warehouse and its stock ("Warehouse", "WarehouseItems").
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"
#include "core/persistence/ColumnCheck.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"

#include <fmt/format.h>

namespace rm {
using namespace db_columns;
namespace {
std::shared_ptr<WarehouseItemModel> StockRow(SQLite::Statement& row) {
    auto item = std::make_shared<WarehouseItemModel>();
    item->_id = Int(row, 0);
    item->ItemID = Int(row, 1);
    item->CID = Int(row, 2);
    item->ItemCount = CountColumn(row, 3, DbManager::TABLE_WAREHOUSE_ITEMS);
    return item;
}
} // namespace

std::string DbManager::BuyWarehouseText(int cid) {
    return fmt::format("INSERT INTO {0} (CID, Level) VALUES ({1}, {2})", TABLE_WAREHOUSE, cid, 1);
}

int DbManager::BuyWarehouse(int cid) {
    return CreateCommand(BuyWarehouseText(cid));
}

std::shared_ptr<WarehouseModel> DbManager::GetWarehouse(int cid) {
    auto warehouse = std::make_shared<WarehouseModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_WAREHOUSE, cid),
         [&](SQLite::Statement& row) {
             warehouse->_id = Int(row, 0);
             warehouse->CID = Int(row, 1);
             warehouse->Level = LevelColumn(row, 2, TABLE_WAREHOUSE);
         });
    return warehouse;
}

int DbManager::UpgradeWarehouse(int cid) {
    return CreateCommand(fmt::format("UPDATE {0} SET Level=Level + 1 WHERE CID={1}", TABLE_WAREHOUSE, cid));
}

std::vector<std::shared_ptr<WarehouseItemModel>> DbManager::GetItemsFromWarehouse(int companyId) {
    std::vector<std::shared_ptr<WarehouseItemModel>> items;
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1}", TABLE_WAREHOUSE_ITEMS, companyId),
         [&](SQLite::Statement& row) {
             auto item = StockRow(row);
             item->warehouseItem_SO = catalogue_.FirstItemById(item->ItemID);
             items.push_back(std::move(item));
         });
    return items;
}

std::shared_ptr<WarehouseItemModel> DbManager::GetItemFromWarehouse(int companyId, int ItemID) {
    std::shared_ptr<WarehouseItemModel> item;
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} AND ItemID={2}", TABLE_WAREHOUSE_ITEMS, companyId,
                     ItemID),
         [&](SQLite::Statement& row) { item = StockRow(row); }); // the last matching row stays
    if (item)
        item->warehouseItem_SO = catalogue_.KeyItem(ItemID);
    return item;
}

int DbManager::AddWarehouseItem(const WarehouseItemModel& item, int companyId) {
    return CreateCommand(fmt::format("INSERT INTO {0} (ItemID, CID, ItemCount) VALUES ({1}, {2}, {3})",
                                     TABLE_WAREHOUSE_ITEMS, item.ItemID, companyId, item.ItemCount));
}

int DbManager::DeleteWarehouseItem(const WarehouseItemModel& warehouseItemModel) {
    return CreateCommand(
        fmt::format("DELETE FROM {0} WHERE _id={1}", TABLE_WAREHOUSE_ITEMS, warehouseItemModel._id));
}

int DbManager::UpdateWarehouseItemQuantity(const WarehouseItemModel& warehouseItemModel) {
    return CreateCommand(fmt::format("UPDATE {0} SET ItemCount = {1} WHERE _id = {2}", TABLE_WAREHOUSE_ITEMS,
                                     warehouseItemModel.ItemCount, warehouseItemModel._id));
}

int DbManager::CountTotalQuantityFromWarehouse(int companyId) {
    return ReadInt(fmt::format("SELECT IFNULL(SUM(ItemCount), 0) as total FROM {0} WHERE CID = {1}",
                               TABLE_WAREHOUSE_ITEMS, companyId));
}

} // namespace rm

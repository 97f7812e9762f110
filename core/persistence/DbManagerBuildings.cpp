// The single-row buildings: parts-sales building, solar panels, water tower, cement factory and
// manufacture factory. A read with no row gives a record with every field 0 (not owned).
#include "core/model/CementFactoryModel.h"
#include "core/model/ManufactureFactoryModel.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/SolarPanelsModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/persistence/ColumnCheck.h"
#include "core/persistence/DbColumns.h"
#include "core/persistence/DbManager.h"

#include <fmt/format.h>

namespace rm {
using namespace db_columns;

// Status 100 marks a bought building.
static constexpr int kOwned = 100;

std::string DbManager::Buy_SellVehiclePartsBuildingText(int cid) {
    return fmt::format("INSERT INTO {0} (CID, Level) VALUES ({1}, {2})", TABLE_SELL_UNIT_PARTS_BUILDING, cid,
                       1);
}

int DbManager::Buy_SellVehiclePartsBuilding(int cid) {
    return CreateCommand(Buy_SellVehiclePartsBuildingText(cid));
}

std::shared_ptr<SellVehiclePartsBuildingModel> DbManager::GetSellVehiclePartsBuilding(int cid) {
    auto m = std::make_shared<SellVehiclePartsBuildingModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_SELL_UNIT_PARTS_BUILDING, cid),
         [&](SQLite::Statement& row) {
             m->_id = Int(row, 0);
             m->CID = Int(row, 1);
             m->Level = LevelColumn(row, 2, TABLE_SELL_UNIT_PARTS_BUILDING);
         });
    return m;
}

int DbManager::UpgradeSellVehiclePartsBuilding(int cid) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Level=Level + 1 WHERE CID={1}", TABLE_SELL_UNIT_PARTS_BUILDING, cid));
}

std::shared_ptr<SolarPanelsModel> DbManager::BuySolarPanels(int cid) {
    CreateCommand(
        fmt::format("INSERT INTO {0}(CID, Status) VALUES({1}, {2})", TABLE_SOLARPANELS, cid, kOwned));
    return GetSolarPanels(cid);
}

std::shared_ptr<SolarPanelsModel> DbManager::GetSolarPanels(int cid) {
    auto m = std::make_shared<SolarPanelsModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_SOLARPANELS, cid),
         [&](SQLite::Statement& row) {
             m->_id = Int(row, 0);
             m->CID = Int(row, 1);
             m->Level = Int(row, 2);
             m->Status = Int(row, 3);
             m->Collected = Int(row, 4);
         });
    return m;
}

int DbManager::UpdateSolarPanels(const SolarPanelsModel& m) {
    return CreateCommand(fmt::format("UPDATE {0} SET Collected = {1}, Level = {2} WHERE CID = {3}",
                                     TABLE_SOLARPANELS, m.Collected, m.Level, m.CID));
}

std::shared_ptr<WaterTowerModel> DbManager::BuyWaterTower(int cid) {
    CreateCommand(
        fmt::format("INSERT INTO {0}(CID, Status) VALUES({1}, {2})", TABLE_WATER_TOWER, cid, kOwned));
    return GetWaterTower(cid);
}

std::shared_ptr<WaterTowerModel> DbManager::GetWaterTower(int cid) {
    auto m = std::make_shared<WaterTowerModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_WATER_TOWER, cid),
         [&](SQLite::Statement& row) {
             m->_id = Int(row, 0);
             m->CID = Int(row, 1);
             m->Level = Int(row, 2);
             m->M1 = Int(row, 3);
             m->M2 = Int(row, 4);
             m->ManagerID = Int(row, 5);
             m->ToolID = Int(row, 6);
             m->ProductionCount = Int(row, 7);
             m->ProductionDuration = Int(row, 8);
             m->ProductionDurationLeft = Int(row, 9);
             m->Collected = Int(row, 10);
             m->Status = Int(row, 11);
         });
    return m;
}

int DbManager::SetWaterTowerProduction(const WaterTowerModel& m, int cid) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET M1 = {1}, M2 = {2}, ManagerID = {3}, ProductionCount = {4}, "
                    "ProductionDuration = {5}, ProductionDurationLeft = {6} WHERE CID = {7}",
                    TABLE_WATER_TOWER, m.M1, m.M2, m.ManagerID, m.ProductionCount, m.ProductionDuration,
                    m.ProductionDurationLeft, cid));
}

int DbManager::UpgradeWaterTower(int cid, int level) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Level={1} WHERE CID={2}", TABLE_WATER_TOWER, level, cid));
}

std::shared_ptr<CementFactoryModel> DbManager::BuyCementFactory(int cid) {
    CreateCommand(
        fmt::format("INSERT INTO {0}(CID, Status) VALUES({1}, {2})", TABLE_CEMENT_FACTORY, cid, kOwned));
    return GetCementFactory(cid);
}

std::shared_ptr<CementFactoryModel> DbManager::GetCementFactory(int cid) {
    auto m = std::make_shared<CementFactoryModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_CEMENT_FACTORY, cid),
         [&](SQLite::Statement& row) {
             m->_id = Int(row, 0);
             m->CID = Int(row, 1);
             m->Level = Int(row, 2);
             m->M1 = Int(row, 3);
             m->M2 = Int(row, 4);
             m->M3 = Int(row, 5);
             m->ManagerID = Int(row, 6);
             m->ToolID = Int(row, 7);
             m->ProductionCount = Int(row, 8);
             m->ProductionDuration = Int(row, 9);
             m->ProductionDurationLeft = Int(row, 10);
             m->Collected = Int(row, 11);
             m->Status = Int(row, 12);
         });
    return m;
}

int DbManager::SetCementProduction(const CementFactoryModel& m, int cid) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET M1 = {1}, M2 = {2}, M3 = {3}, ManagerID = {4}, ProductionCount = "
                    "{5}, ProductionDuration = {6}, ProductionDurationLeft = {7} WHERE CID = {8}",
                    TABLE_CEMENT_FACTORY, m.M1, m.M2, m.M3, m.ManagerID, m.ProductionCount,
                    m.ProductionDuration, m.ProductionDurationLeft, cid));
}

int DbManager::UpgradeCementFactory(int cid, int level) {
    return CreateCommand(
        fmt::format("UPDATE {0} SET Level={1} WHERE CID={2}", TABLE_CEMENT_FACTORY, level, cid));
}

std::shared_ptr<ManufactureFactoryModel> DbManager::BuyManufactureFactory(int cid) {
    CreateCommand(
        fmt::format("INSERT INTO {0}(CID, Status) VALUES({1}, {2})", TABLE_MANUFACTURE_FACTORY, cid, kOwned));
    return GetManufactureFactory(cid);
}

std::shared_ptr<ManufactureFactoryModel> DbManager::GetManufactureFactory(int cid) {
    auto m = std::make_shared<ManufactureFactoryModel>();
    Read(fmt::format("SELECT * FROM {0} WHERE CID = {1} LIMIT 1", TABLE_MANUFACTURE_FACTORY, cid),
         [&](SQLite::Statement& row) { FillOwnedBuilding(row, *m, TABLE_MANUFACTURE_FACTORY); });
    return m;
}

} // namespace rm

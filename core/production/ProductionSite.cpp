#include "core/production/ProductionSite.h"

#include "core/model/CementFactoryModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/persistence/DbManager.h"
#include "core/production/ProductionRun.h"

namespace rm {

namespace {

// Both rows carry the same run fields; the water tower has no third material.
template <class Row> ProductionRun RunOf(const Row& r) {
    ProductionRun run;
    run._id = r._id;
    run.CID = r.CID;
    run.Level = r.Level;
    run.ManagerID = r.ManagerID;
    run.ToolID = r.ToolID;
    run.ProductionCount = r.ProductionCount;
    run.ProductionDuration = r.ProductionDuration;
    run.ProductionDurationLeft = r.ProductionDurationLeft;
    run.Collected = r.Collected;
    run.Status = r.Status;
    return run;
}

template <class Row> Row RowOf(const ProductionRun& run) {
    Row r;
    r._id = run._id;
    r.CID = run.CID;
    r.Level = run.Level;
    r.M1 = run.M[0];
    r.M2 = run.M[1];
    r.ManagerID = run.ManagerID;
    r.ToolID = run.ToolID;
    r.ProductionCount = run.ProductionCount;
    r.ProductionDuration = run.ProductionDuration;
    r.ProductionDurationLeft = run.ProductionDurationLeft;
    r.Collected = run.Collected;
    r.Status = run.Status;
    return r;
}

} // namespace

const ProductionSite& ProductionSite::WaterTower() {
    static const ProductionSite site = [] {
        ProductionSite s;
        s.kind = Kind::WaterTower;
        s.name = "water tower";
        s.objectName = "WaterTower";
        s.stateKey = "waterTower";
        s.notificationKey = "watertower_run";
        s.notificationTitleKey = "water_tower";
        s.notificationBodyKey = "production_finished_water";
        s.purchase = {{WarehouseItemsEnum::Nail, 350},
                      {WarehouseItemsEnum::Glass, 60},
                      {WarehouseItemsEnum::Brick, 80},
                      {WarehouseItemsEnum::Stone, 65}};
        s.purchaseMoney = 95000;
        s.perUnit = {{WarehouseItemsEnum::Gear, 7}, {WarehouseItemsEnum::Plastic, 7}};
        s.output = WarehouseItemsEnum::Water;
        s.read = [](DbManager& db, int cid) {
            const auto row = db.GetWaterTower(cid);
            auto run = std::make_shared<ProductionRun>(RunOf(*row));
            run->M = {row->M1, row->M2, 0};
            return run;
        };
        s.buy = [](DbManager& db, int cid) {
            const auto row = db.BuyWaterTower(cid);
            return row && row->_id > 0;
        };
        s.storeRun = [](DbManager& db, const ProductionRun& run, int cid) {
            return db.SetWaterTowerProduction(RowOf<WaterTowerModel>(run), cid) != -1;
        };
        s.storeLevel = [](DbManager& db, int cid, int level) {
            return db.UpgradeWaterTower(cid, level) != -1;
        };
        return s;
    }();
    return site;
}

const ProductionSite& ProductionSite::CementFactory() {
    static const ProductionSite site = [] {
        ProductionSite s;
        s.kind = Kind::CementFactory;
        s.name = "cement factory";
        s.objectName = "CementFactory";
        s.stateKey = "cementFactory";
        s.notificationKey = "cementfactory_run";
        s.notificationTitleKey = "cement_factory";
        s.notificationBodyKey = "production_finished_cement";
        s.purchase = {{WarehouseItemsEnum::Nail, 300},
                      {WarehouseItemsEnum::Glass, 175},
                      {WarehouseItemsEnum::Brick, 160},
                      {WarehouseItemsEnum::Stone, 120}};
        s.purchaseMoney = 145000;
        s.perUnit = {{WarehouseItemsEnum::Limestone, 7},
                     {WarehouseItemsEnum::Sand, 6},
                     {WarehouseItemsEnum::Water, 10}};
        s.output = WarehouseItemsEnum::Cement;
        s.read = [](DbManager& db, int cid) {
            const auto row = db.GetCementFactory(cid);
            auto run = std::make_shared<ProductionRun>(RunOf(*row));
            run->M = {row->M1, row->M2, row->M3};
            return run;
        };
        s.buy = [](DbManager& db, int cid) {
            const auto row = db.BuyCementFactory(cid);
            return row && row->_id > 0;
        };
        s.storeRun = [](DbManager& db, const ProductionRun& run, int cid) {
            CementFactoryModel row = RowOf<CementFactoryModel>(run);
            row.M3 = run.M[2];
            return db.SetCementProduction(row, cid) != -1;
        };
        s.storeLevel = [](DbManager& db, int cid, int level) {
            return db.UpgradeCementFactory(cid, level) != -1;
        };
        return s;
    }();
    return site;
}

} // namespace rm

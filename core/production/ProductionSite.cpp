/*
 * Fills one ProductionSite table for each building and hides the two row types behind it. Bind
 * wraps a building's DbManager methods in functions that take and return ProductionRun, with RunOf
 * and RowOf converting on the way in and out. Callers therefore handle both buildings alike, and
 * the row type given to Bind decides whether a third material is carried.
 */
#include "core/production/ProductionSite.h"

#include "core/model/CementFactoryModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/persistence/DbManager.h"
#include "core/production/ProductionRun.h"

namespace rm {

namespace {

// Both rows carry the same run fields; only the cement factory's has a third material.
template <class Row> constexpr bool kHasThird = requires(Row r) {
    // True when a row type has a member of this name, decided while compiling, so the branches
    // below vanish for a row without it.
    r.M3;
};

// Must stay the mirror of RowOf: a field copied in only one of them would be lost or reset on the
// next read and store.
template <class Row> ProductionRun RunOf(const Row& r) {
    ProductionRun run;
    run._id = r._id;
    run.CID = r.CID;
    run.Level = r.Level;
    // The third place stays 0 for a row with two materials.
    run.M = {r.M1, r.M2, 0};
    if constexpr (kHasThird<Row>)
        run.M[2] = r.M3;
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
    if constexpr (kHasThird<Row>)
        r.M3 = run.M[2];
    r.ManagerID = run.ManagerID;
    r.ToolID = run.ToolID;
    r.ProductionCount = run.ProductionCount;
    r.ProductionDuration = run.ProductionDuration;
    r.ProductionDurationLeft = run.ProductionDurationLeft;
    r.Collected = run.Collected;
    r.Status = run.Status;
    return r;
}

// The save's four operations of one building, as the table's read, buy and stores.
template <class Row> struct RowOperations {
    std::shared_ptr<Row> (DbManager::*get)(int);
    std::shared_ptr<Row> (DbManager::*buy)(int);
    int (DbManager::*setProduction)(const Row&, int);
    int (DbManager::*upgrade)(int, int);
};

template <class Row> void Bind(ProductionSite& s, RowOperations<Row> ops) {
    s.read = [ops](DbManager& db, int cid) {
        // The result of `get` is dereferenced at once, so it has to point to a row even for a
        // company that has none.
        return std::make_shared<ProductionRun>(RunOf(*(db.*ops.get)(cid)));
    };
    s.buy = [ops](DbManager& db, int cid) {
        const auto row = (db.*ops.buy)(cid);
        // A null row or one without a positive id counts as a refused purchase.
        return row && row->_id > 0;
    };
    s.storeRun = [ops](DbManager& db, const ProductionRun& run, int cid) {
        // The row type can't be deduced from a ProductionRun, so it is named here. A result of -1
        // is the failure; other values count as stored.
        return (db.*ops.setProduction)(RowOf<Row>(run), cid) != -1;
    };
    s.storeLevel = [ops](DbManager& db, int cid, int level) { return (db.*ops.upgrade)(cid, level) != -1; };
}

} // namespace

const ProductionSite& ProductionSite::WaterTower() {
    // Built on the first call and kept until the program ends, so actions may hold a reference to
    // it.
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
        // Two entries fill M[0] and M[1] of a run; ten units take 70 of each.
        s.perUnit = {{WarehouseItemsEnum::Gear, 7}, {WarehouseItemsEnum::Plastic, 7}};
        s.output = WarehouseItemsEnum::Water;
        // The row type must match the four methods, as their signatures are checked against it.
        Bind<WaterTowerModel>(s, {&DbManager::GetWaterTower, &DbManager::BuyWaterTower,
                                  &DbManager::SetWaterTowerProduction, &DbManager::UpgradeWaterTower});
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
        // The order decides which material lands in M1, M2 and M3, so changing it would change the
        // meaning of stored runs. Ten units take 70, 60 and 100; the last is the water tower's
        // output.
        s.perUnit = {{WarehouseItemsEnum::Limestone, 7},
                     {WarehouseItemsEnum::Sand, 6},
                     {WarehouseItemsEnum::Water, 10}};
        s.output = WarehouseItemsEnum::Cement;
        Bind<CementFactoryModel>(s, {&DbManager::GetCementFactory, &DbManager::BuyCementFactory,
                                     &DbManager::SetCementProduction, &DbManager::UpgradeCementFactory});
        return s;
    }();
    return site;
}

} // namespace rm

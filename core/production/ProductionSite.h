#pragma once
// What tells the water tower and the cement factory apart, as one table: the materials and the
// money the building costs, what one unit of its run takes and gives, the names it goes by and
// how its row is read and written in the save. Everything else of the two is the one mechanism.
#include "core/model/WarehouseItemsEnum.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rm {

class DbManager;
struct ProductionRun;

struct MaterialNeed {
    WarehouseItemsEnum item;
    int quantity = 0;
};

struct ProductionSite {
    enum class Kind { WaterTower, CementFactory };

    Kind kind = Kind::WaterTower;
    // For the log ("water tower").
    std::string name;
    // The yard object ("WaterTower") and the driver's state key ("waterTower").
    std::string objectName;
    std::string stateKey;
    // The key of the run's finished notification ("watertower_run").
    std::string notificationKey;
    // The title and body of that notification, as localisation keys.
    std::string notificationTitleKey;
    std::string notificationBodyKey;

    std::vector<MaterialNeed> purchase;
    int purchaseMoney = 0;
    // What one unit takes, in the order of the record's M1, M2, M3.
    std::vector<MaterialNeed> perUnit;
    WarehouseItemsEnum output = WarehouseItemsEnum::Water;

    // The company's row (an empty record when there is none); throws DbError.
    std::function<std::shared_ptr<ProductionRun>(DbManager&, int cid)> read;
    // Inserts the owned row at level 1; false when the save did not take it.
    std::function<bool(DbManager&, int cid)> buy;
    // The run's fields (not the level); false when the save did not take them.
    std::function<bool(DbManager&, const ProductionRun&, int cid)> storeRun;
    std::function<bool(DbManager&, int cid, int level)> storeLevel;

    static const ProductionSite& WaterTower();
    static const ProductionSite& CementFactory();
};

} // namespace rm

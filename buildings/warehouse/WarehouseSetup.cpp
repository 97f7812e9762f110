#include "buildings/warehouse/WarehouseSetup.h"

#include "buildings/warehouse/PopupController_NotEnoughSpaceInWarehouse.h"
#include "buildings/warehouse/PopupController_Warehouse.h"

namespace rm {

void RegisterWarehousePopups(PopupsManager& popups) {
    PopupController_Warehouse::Register(popups);
    PopupController_NotEnoughSpaceInWarehouse::Register(popups);
}

} // namespace rm

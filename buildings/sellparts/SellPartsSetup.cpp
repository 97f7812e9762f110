#include "buildings/sellparts/SellPartsSetup.h"

#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"
#include "buildings/sellparts/PopupController_SellVehicleParts.h"

namespace rm {

void RegisterSellPartsPopups(PopupsManager& popups) {
    PopupController_SellVehicleParts::Register(popups);
    PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::Register(popups);
}

} // namespace rm

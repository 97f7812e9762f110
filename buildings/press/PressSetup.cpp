#include "buildings/press/PressSetup.h"

#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"
#include "ui/popups/PopupsManager.h"

namespace rm {

void RegisterPressPopups(PopupsManager& popups) {
    PopupController_NotEnoughSpaceInVehiclePressBuilding::Register(popups);
}

} // namespace rm

#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"

#include "buildings/press/CarBalerController.h"
#include "core/DataManager.h"
#include "ui/popups/PopupsManager.h"

namespace rm {

PopupController_NotEnoughSpaceInVehiclePressBuilding*
PopupController_NotEnoughSpaceInVehiclePressBuilding::build(GameObject* parent, std::function<void()> close) {
    return Build<PopupController_NotEnoughSpaceInVehiclePressBuilding>(
        parent, std::move(close),
        {"PopupNotEnoughSpaceInVehiclePressBuilding", "press_full_message", "ButtonViewVehiclePressBuiling"},
        &PopupController_NotEnoughSpaceInVehiclePressBuilding::OnClickViewVehiclePressBuiling);
}

void PopupController_NotEnoughSpaceInVehiclePressBuilding::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::NotEnoughSpaceInVehiclePressBuilding,
                      &PopupController_NotEnoughSpaceInVehiclePressBuilding::build);
}

void PopupController_NotEnoughSpaceInVehiclePressBuilding::OnClickViewVehiclePressBuiling() {
    DataManager* hub = DataManager::instance();
    CloseAndTap(hub ? hub->VehiclePressBuilding : nullptr, "vehicle press");
}

GameObject* OpenNotEnoughSpaceInVehiclePressBuilding() {
    return OpenBuildingFullNotice(PopupType::NotEnoughSpaceInVehiclePressBuilding,
                                  "OpenNotEnoughSpaceInVehiclePressBuilding");
}

} // namespace rm

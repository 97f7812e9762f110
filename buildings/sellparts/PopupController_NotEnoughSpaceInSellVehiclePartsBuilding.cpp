#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"

#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/DataManager.h"
#include "ui/popups/PopupsManager.h"

namespace rm {

PopupController_NotEnoughSpaceInSellVehiclePartsBuilding*
PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::build(GameObject* parent,
                                                                std::function<void()> close) {
    return Build<PopupController_NotEnoughSpaceInSellVehiclePartsBuilding>(
        parent, std::move(close),
        {"PopupNotEnoughSpaceInSellVehicleParts", "parts_shop_full_message", "ButtonViewSellVehicleParts"},
        &PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::OnClickViewSellVehiclePartsBuiling);
}

void PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::NotEnoughSpaceInSellVehiclePartsBuilding,
                      &PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::build);
}

void PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::OnClickViewSellVehiclePartsBuiling() {
    DataManager* hub = DataManager::instance();
    CloseAndTap(hub ? hub->SellVehiclePartsBuilding : nullptr, "parts-sales building");
}

GameObject* OpenNotEnoughSpaceInSellVehiclePartsBuilding() {
    return OpenBuildingFullNotice(PopupType::NotEnoughSpaceInSellVehiclePartsBuilding,
                                  "OpenNotEnoughSpaceInSellVehiclePartsBuilding");
}

} // namespace rm

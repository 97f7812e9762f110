#include "buildings/sellparts/SellPartsSetup.h"

#include "buildings/sellparts/PopupController_NotEnoughSpaceInSellVehiclePartsBuilding.h"
#include "buildings/sellparts/PopupController_SellVehicleParts.h"
#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/actions/ShortfallPrompts.h"
#include "ui/features/Feature.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature SellPartsFeature() {
    Feature f;
    f.name = "sellParts";
    f.controllers = {{"SellVehiclePartsController", &SellVehiclePartsController::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_SellVehicleParts::Register(popups);
        PopupController_NotEnoughSpaceInSellVehiclePartsBuilding::Register(popups);
        SetShortfallPrompt(Shortfall::PartsSalesSpace,
                           [](const ActionCheck&) { OpenNotEnoughSpaceInSellVehiclePartsBuilding(); });
    };
    f.stateKeys = [](Scene&) -> driver::StateKeys::Table {
        return {{"sellParts", &SellVehiclePartsController::DriverState}};
    };
    return f;
}

} // namespace rm

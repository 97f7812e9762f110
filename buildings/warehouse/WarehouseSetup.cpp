#include "buildings/warehouse/WarehouseSetup.h"

#include "buildings/warehouse/PopupController_NotEnoughSpaceInWarehouse.h"
#include "buildings/warehouse/PopupController_Warehouse.h"
#include "buildings/warehouse/WarehouseController.h"
#include "core/actions/ShortfallPrompts.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature WarehouseFeature() {
    Feature f;
    f.name = "warehouse";
    f.controllers = {{"WarehouseController", &WarehouseController::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_Warehouse::Register(popups);
        PopupController_NotEnoughSpaceInWarehouse::Register(popups);
        // Whatever an action would put in a full warehouse, the player is told the same way.
        SetShortfallPrompt(Shortfall::Space, [](const ActionCheck&) { OpenNotEnoughSpaceInWarehouse(); });
    };
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        return {{"warehouse", [&scene]() -> nlohmann::ordered_json {
                     const WarehouseController* w = scene.findObjectOfType<WarehouseController>(true);
                     return w ? w->DriverState() : nullptr;
                 }}};
    };
    return f;
}

} // namespace rm

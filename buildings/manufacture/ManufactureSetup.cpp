/*
 * Fills in a Feature with the component factories, the popup registration and the driver's state
 * key; no controller is created or looked up while it is built.
 */
#include "buildings/manufacture/ManufactureSetup.h"

#include "buildings/manufacture/ManufactureFactoryController.h"
#include "buildings/manufacture/PopupController_BuyManufactureController.h"
#include "buildings/manufacture/PopupController_ManufactureController.h"
#include "buildings/manufacture/TasksBoard.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature ManufactureFeature() {
    Feature f;
    f.name = "manufacture";
    f.controllers = {{"ManufactureFactoryController", &ManufactureFactoryController::Create},
                     {"TasksBoard", &TasksBoard::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_BuyManufactureController::Register(popups);
        PopupController_ManufactureController::Register(popups);
    };
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        // The scene is searched on each call rather than once, so the key follows the factory
        // present at that moment and is null when there is none. The scene is held by reference
        // and must outlive the table.
        return {{"manufactureFactory", [&scene]() -> nlohmann::ordered_json {
                     const auto* factory = scene.findObjectOfType<ManufactureFactoryController>(true);
                     return factory ? factory->DriverState() : nullptr;
                 }}};
    };
    return f;
}

} // namespace rm

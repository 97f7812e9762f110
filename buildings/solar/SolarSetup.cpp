#include "buildings/solar/SolarSetup.h"

#include "buildings/solar/PopupController_SolarPanels.h"
#include "buildings/solar/SolarPanelsController.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature SolarFeature() {
    Feature f;
    f.name = "solar";
    f.controllers = {{"SolarPanelsController", &SolarPanelsController::Create}};
    f.popups = [](PopupsManager& popups) { PopupController_SolarPanels::Register(popups); };
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        return {{"solarPanels", [&scene]() -> nlohmann::ordered_json {
                     const auto* panels = scene.findObjectOfType<SolarPanelsController>(true);
                     return panels ? panels->DriverState() : nullptr;
                 }}};
    };
    return f;
}

} // namespace rm

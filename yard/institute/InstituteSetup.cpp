/*
 * Fills in the institute's feature entry: the factory for its building, the registration of its
 * two popups and a state key that reports on the building.
 */
#include "yard/institute/InstituteSetup.h"

#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"
#include "yard/institute/PopupController_BuyRepairInstitute.h"
#include "yard/institute/PopupController_RepairInstitute.h"
#include "yard/institute/RepairInstituteManager.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature InstituteFeature() {
    Feature f;
    f.name = "institute";
    f.controllers = {{"RepairInstituteManager", &RepairInstituteManager::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_BuyRepairInstitute::Register(popups);
        PopupController_RepairInstitute::Register(popups);
    };
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        return {{"institute", [&scene]() -> nlohmann::ordered_json {
                     // The building is looked up each time the key is read, not once at setup, so
                     // it may appear or go in between; while there is none the value is a JSON
                     // null.
                     const auto* institute = scene.findObjectOfType<RepairInstituteManager>(true);
                     return institute ? institute->DriverState() : nullptr;
                 }}};
    };
    return f;
}

} // namespace rm

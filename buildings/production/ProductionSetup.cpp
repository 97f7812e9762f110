#include "buildings/production/ProductionSetup.h"

#include "buildings/production/PopupController_AddManager.h"
#include "buildings/production/PopupController_BuyProduction.h"
#include "buildings/production/PopupController_Production.h"
#include "buildings/production/ProductionController.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"

#include <nlohmann/json.hpp>

namespace rm {

Feature ProductionFeature() {
    Feature f;
    f.name = "production";
    f.controllers = {{"WaterTowerController", &ProductionController::CreateWaterTower},
                     {"CementFactoryController", &ProductionController::CreateCementFactory}};
    f.popups = [](PopupsManager& popups) {
        PopupController_BuyProduction::Register(popups);
        PopupController_Production::Register(popups);
        PopupController_AddManager::Register(popups);
    };
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        driver::StateKeys::Table keys;
        for (ProductionSite::Kind kind :
             {ProductionSite::Kind::WaterTower, ProductionSite::Kind::CementFactory}) {
            const ProductionSite& site = kind == ProductionSite::Kind::WaterTower
                                             ? ProductionSite::WaterTower()
                                             : ProductionSite::CementFactory();
            keys.emplace_back(site.stateKey, [&scene, kind]() -> nlohmann::ordered_json {
                ProductionController* building = ProductionController::Find(scene, kind);
                return building ? building->DriverState() : nullptr;
            });
        }
        // What stands over each building in the yard: the run's clock, the ready word, or null.
        keys.emplace_back("productionLabels", [&scene]() -> nlohmann::ordered_json {
            nlohmann::ordered_json shown = nlohmann::ordered_json::object();
            for (ProductionSite::Kind kind :
                 {ProductionSite::Kind::WaterTower, ProductionSite::Kind::CementFactory}) {
                const ProductionController* building = ProductionController::Find(scene, kind);
                if (!building)
                    continue;
                const std::string label = building->ShownLabel();
                shown[building->site->stateKey] =
                    label.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(label);
            }
            return shown;
        });
        return keys;
    };
    return f;
}

} // namespace rm

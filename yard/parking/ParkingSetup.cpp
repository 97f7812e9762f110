#include "yard/parking/ParkingSetup.h"

#include "core/DataManager.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/features/Feature.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "yard/parking/ParkingSpotController.h"
#include "yard/parking/PopupController_BuyParkingSpot.h"
#include "yard/parking/PopupController_MoveToRamp.h"
#include "yard/parking/PopupController_UpgradeParkingSpot.h"

#include <nlohmann/json.hpp>
#include <string>

namespace rm {

void InstallParkingNotices(DataManager& hub) {
    hub.parkingNotices.showMessage = [](const std::string& messageKey, const std::string& titleKey) {
        PopupsManager* popups = PopupsManager::instance();
        if (!popups) {
            log::warn("Parking: {} (there is no PopupsManager in the scene)", messageKey);
            return;
        }
        popups->OpenGeneralMessage(Loc(messageKey), Loc(titleKey));
    };
    hub.parkingNotices.closeAllPopups = [] {
        if (PopupsManager* popups = PopupsManager::instance())
            popups->CloseAll();
    };
    hub.parkingNotices.openTutorial = [](int step) {
        if (PopupsManager* popups = PopupsManager::instance())
            popups->OpenTutorial(step);
    };
}

namespace {

// "spots": one entry per spot in scene order.
driver::StateKeys::Table ParkingStateKeys(Scene& scene) {
    return {{"spots", [&scene] {
                 nlohmann::ordered_json all = nlohmann::ordered_json::array();
                 for (const ParkingSpotController* spot :
                      scene.findObjectsOfType<ParkingSpotController>(true)) {
                     const VehicleModel* vm = spot->vehicleModel.get();
                     const GameObject* buy = spot->BuyButton;
                     all.push_back({{"id", spot->parkingSpot ? spot->parkingSpot->id : 0},
                                    {"owned", spot->owned},
                                    {"level", spot->parkingSlotModel ? spot->parkingSlotModel->Level : 0},
                                    {"vehicle", vm && vm->vehicle ? vm->vehicle->id : 0},
                                    {"buyButton", buy && buy->activeSelf()}});
                 }
                 return all;
             }}};
}

} // namespace

Feature ParkingFeature() {
    Feature f;
    f.name = "parking";
    f.controllers = {{"ParkingSpotController", &ParkingSpotController::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_BuyParkingSpot::Register(popups);
        PopupController_UpgradeParkingSpot::Register(popups);
        PopupController_MoveToRamp::Register(popups);
    };
    f.stateKeys = &ParkingStateKeys;
    return f;
}

} // namespace rm

#include "yard/delivery/DeliverySetup.h"

#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "game/driver/StateKeys.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/EnergyManager.h"
#include "ui/statusbar/StatusBarPopups.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/PopupController_BuyVehicle.h"
#include "yard/delivery/PopupController_ConfirmOrderBigTruck.h"
#include "yard/delivery/PopupController_OrderBigTruck.h"
#include "yard/delivery/TruckManager.h"
#include "yard/delivery/TruckManagerBig.h"

#include <nlohmann/json.hpp>

namespace rm {

void RegisterDeliveryPopups(PopupsManager& popups) {
    PopupController_BuyVehicle::Register(popups);
    PopupController_OrderBigTruck::Register(popups);
    PopupController_ConfirmOrderBigTruck::Register(popups);
    StatusBarPopups::SetOpener(PopupType::ConfirmOrderBigTruck, [] { return OpenConfirmOrderBigTruck(); });
}

DeliveryManager* AddDeliveryClock(Scene& scene, EnergyManager* statusBar) {
    GameObject* object = scene.createObject("DeliveryManager");
    auto* clock = object->addComponent<DeliveryManager>();
    if (statusBar) {
        clock->timerLabel = statusBar->timerLabel;
        clock->ButtonOrderBigTruck = statusBar->ButtonOrderBigTruck;
        statusBar->vehicleOrderedWithDiamondsPending = [] {
            const DeliveryManager* c = DeliveryManager::instance();
            return c && c->VehicleOrderdWithDiamonds != nullptr;
        };
    }

    using Json = nlohmann::ordered_json;
    driver::StateKeys& keys = driver::StateKeys::of(scene);
    keys.add(
        "deliveryTimer",
        [clock = WeakRef<DeliveryManager>(clock)]() -> Json {
            const DeliveryManager* c = clock.get();
            return c ? Json(static_cast<int>(c->timer)) : Json();
        },
        clock);
    keys.add(
        "truck",
        [clock = WeakRef<DeliveryManager>(clock)]() -> Json {
            const DeliveryManager* c = clock.get();
            const TruckManager* truck = c ? c->mTruckManager.get() : nullptr;
            return truck ? Json(truckMotionName(truck->motion())) : Json();
        },
        clock);
    keys.add(
        "truckVehicle",
        [clock = WeakRef<DeliveryManager>(clock)]() -> Json {
            const DeliveryManager* c = clock.get();
            const TruckManager* truck = c ? c->mTruckManager.get() : nullptr;
            if (!truck)
                return Json();
            const bool carries = truck->vehicleObject && truck->vehicleModel && truck->vehicleModel->vehicle;
            return Json(carries ? truck->vehicleModel->vehicle->id : 0);
        },
        clock);
    keys.add(
        "truckBig",
        [clock = WeakRef<DeliveryManager>(clock)]() -> Json {
            const DeliveryManager* c = clock.get();
            const TruckManagerBig* truck = c ? c->mTruckManagerBig.get() : nullptr;
            return truck ? Json(truckMotionName(truck->motion())) : Json();
        },
        clock);
    return clock;
}

} // namespace rm

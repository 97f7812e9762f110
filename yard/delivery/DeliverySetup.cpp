#include "yard/delivery/DeliverySetup.h"

#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "ui/features/Feature.h"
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

namespace {

using Json = nlohmann::ordered_json;

// The scene's clock's small or big truck: where it is on its way, null without a clock.
template <class Truck> Json Motion(WeakRef<Truck> DeliveryManager::*truck) {
    const DeliveryManager* c = DeliveryManager::instance();
    const Truck* t = c ? (c->*truck).get() : nullptr;
    return t ? Json(truckMotionName(t->motion())) : Json();
}

driver::StateKeys::Table DeliveryStateKeys(Scene&) {
    return {
        {"deliveryTimer",
         []() -> Json {
             const DeliveryManager* c = DeliveryManager::instance();
             return c ? Json(static_cast<int>(c->timer)) : Json();
         }},
        {"truck", [] { return Motion(&DeliveryManager::mTruckManager); }},
        {"truckVehicle",
         []() -> Json {
             const DeliveryManager* c = DeliveryManager::instance();
             const TruckManager* truck = c ? c->mTruckManager.get() : nullptr;
             if (!truck)
                 return Json();
             const bool carries = truck->vehicleObject && truck->vehicleModel && truck->vehicleModel->vehicle;
             return Json(carries ? truck->vehicleModel->vehicle->id : 0);
         }},
        {"truckBig", [] { return Motion(&DeliveryManager::mTruckManagerBig); }},
    };
}

} // namespace

Feature DeliveryFeature() {
    Feature f;
    f.name = "delivery";
    f.controllers = {{"TruckManager", &TruckManager::Create}, {"TruckManagerBig", &TruckManagerBig::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_BuyVehicle::Register(popups);
        PopupController_OrderBigTruck::Register(popups);
        PopupController_ConfirmOrderBigTruck::Register(popups);
        StatusBarPopups::SetOpener(PopupType::ConfirmOrderBigTruck,
                                   [] { return OpenConfirmOrderBigTruck(); });
    };
    f.sounds = {TruckManager::kArrivalSound};
    f.stateKeys = &DeliveryStateKeys;
    f.hooks = [](const FeatureScene& at) { AddDeliveryClock(at.scene, at.statusBar); };
    return f;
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

    return clock;
}

} // namespace rm

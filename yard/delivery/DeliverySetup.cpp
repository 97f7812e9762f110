#include "yard/delivery/DeliverySetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/EnergyManager.h"
#include "ui/statusbar/StatusBarPopups.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/PopupController_BuyVehicle.h"
#include "yard/delivery/PopupController_ConfirmOrderBigTruck.h"
#include "yard/delivery/PopupController_OrderBigTruck.h"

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

    return clock;
}

} // namespace rm

#pragma once
// Wiring the vehicle delivery into a scene:
//
//   yard options: controllers["TruckManager"] = &TruckManager::Create;
//                 controllers["TruckManagerBig"] = &TruckManagerBig::Create;
//   RegisterDeliveryPopups(*popups);          // with the other templates
//   AddDeliveryClock(scene, statusBar);       // once the status bar is built
//
// The status bar's big-truck button then opens the confirm popup, and the automation driver's
// state line carries "deliveryTimer" (whole seconds of the countdown, or of a waiting truck's
// stay), "truck" and "truckBig" ("away", "arriving", "waiting", "leaving") and "truckVehicle"
// (the catalogue id on the small truck, 0 when it carries none).
#include "engine/scene/Forward.h"

namespace rm {

class DeliveryManager;
class EnergyManager;
class PopupsManager;

// The three templates, and the status bar's big-truck button pointed at its confirm popup.
void RegisterDeliveryPopups(PopupsManager& popups);
// The delivery clock on an object of its own, with the status bar's countdown label and
// big-truck button (a null bar leaves the clock without them).
DeliveryManager* AddDeliveryClock(Scene& scene, EnergyManager* statusBar);

} // namespace rm

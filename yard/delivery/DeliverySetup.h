#pragma once
// The vehicle delivery as a feature of the yard (see ui/features/Feature.h): the two trucks'
// controllers and the arrival sound, the templates of its three popups with the status bar's
// big-truck button pointed at the confirm popup, and the delivery clock on an object of its
// own once the status bar is built. The driver's state line carries "deliveryTimer" (whole
// seconds of the countdown, or of a waiting truck's stay), "truck" and "truckBig" ("away",
// "arriving", "waiting", "leaving") and "truckVehicle" (the catalogue id on the small truck, 0
// when it carries none).
#include "engine/scene/Forward.h"

namespace rm {

class DeliveryManager;
class EnergyManager;
struct Feature;

Feature DeliveryFeature();
// The delivery clock on an object of its own, with the status bar's countdown label and
// big-truck button (a null bar leaves the clock without them). The feature's hook.
DeliveryManager* AddDeliveryClock(Scene& scene, EnergyManager* statusBar);

} // namespace rm

#pragma once
// The small delivery truck: it drives in along its path with the vehicle on offer, waits while
// the player decides in the buy-vehicle popup, and drives off again. A tap opens the popup
// while the truck is in (or on its way in); the popup's answer comes back to OnDeliveryAction.
//
// The vehicle's picture sits under the truck's "vehiclePoint", whose first child is the
// picture handed to the popup; a purchase parks a copy of it on the chosen spot.
#include "core/Forward.h"
#include "core/model/VehicleDeliveryAction.h"
#include "engine/core/Math.h"
#include "yard/delivery/DeliveryTruck.h"

#include <memory>

namespace rm {

class TruckManager : public DeliveryTruck {
  public:
    // The authored path, in the path's local units.
    static constexpr Vec3 kArrivedPosition{6.8f, 17.f, 0.f};
    static constexpr Vec3 kExitPosition{-36.f, -3.8f, 0.f};
    static constexpr Vec3 kStartPosition{33.7f, 30.02f, 0.f};
    static constexpr Vec3 kPicturePosition{1.39f, 0.7f, 0.f};
    static constexpr float kPictureScale = 0.06f;

    // The factory the yard loader takes for "TruckManager".
    static Component* Create(GameObject& object);

    // The offer: catalogue vehicle and price, no record yet.
    std::shared_ptr<VehicleModel> vehicleModel;
    GameObject* vehicleObject = nullptr;

    void ShowPopup() override;
    // Parks the offer on a free spot and pays for it; false, with the player told why, when
    // there is no offer, too little money or no spot for it.
    bool BuyVehicle();
    void ShowTruck();
    void HideTruck();
    void HideTruckNow();
    void AddVehicleOnTruck();
    void RemoveVehicleFromTruck();
    // The buy-vehicle popup's answer.
    void OnDeliveryAction(VehicleDeliveryAction action);
};

} // namespace rm

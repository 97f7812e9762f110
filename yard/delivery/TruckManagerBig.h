#pragma once
// The big delivery truck, ordered by watching a rewarded advertisement: it brings three
// vehicles to choose from, two for money and the third for diamonds. Buying one ends the
// offer for all three; the order-big-truck popup's answer comes back to OnDeliveryAction.
#include "core/Forward.h"
#include "core/model/VehicleDeliveryAction.h"
#include "engine/core/Math.h"
#include "yard/delivery/DeliveryTruck.h"

#include <array>
#include <memory>
#include <vector>

namespace rm {

class TruckManagerBig : public DeliveryTruck {
  public:
    static constexpr std::size_t kOffers = 3;
    static constexpr std::size_t kDiamondOffer = 2;
    static constexpr Vec3 kArrivedPosition{6.9f, 10.5f, 0.f};
    static constexpr Vec3 kExitPosition{-36.8f, -10.5f, 0.f};
    static constexpr Vec3 kStartPosition{37.1f, 26.1f, 0.f};
    static constexpr std::array<Vec3, kOffers> kPicturePositions{
        Vec3{-2.06f, -1.45f, 0.f}, Vec3{1.89f, 0.4f, 0.f}, Vec3{5.49f, 1.99f, 0.f}};
    static constexpr float kPictureScale = 0.1f;

    static Component* Create(GameObject& object);
    // The diamond offer's price: one below the vehicle's order price (the reduced price).
    static int DiamondCost(const Vehicle& vehicle);

    std::vector<std::shared_ptr<VehicleModel>> vehicles;
    // Index-aligned with vehicles.
    std::vector<GameObject*> vehicleObjects;

    void ShowPopup() override;
    // Parks offer `index`, paying money (0, 1) or diamonds (2); false, with the player told
    // why, when it cannot.
    bool BuyVehicle(int index);
    void ShowTruck();
    void HideTruck();
    void HideTruckNow();
    void AddVehicleOnTruck(int index);
    void RemoveVehiclesFromTruck();
    void SetVehiclesList(std::vector<std::shared_ptr<VehicleModel>> list) { vehicles = std::move(list); }
    void OnDeliveryAction(VehicleDeliveryAction action, int index);
};

} // namespace rm

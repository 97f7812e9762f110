#include "yard/delivery/TruckManagerBig.h"

#include "core/DataManager.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/DeliveryYard.h"
#include "yard/delivery/PopupController_OrderBigTruck.h"

#include <algorithm>

namespace rm {

int TruckManagerBig::DiamondCost(const Vehicle& vehicle) {
    // A vehicle authored without an order price must not pay the player a diamond.
    return std::max(0, vehicle.DiamondsForOrder - 1);
}

Component* TruckManagerBig::Create(GameObject& object) {
    return object.addComponent<TruckManagerBig>();
}

void TruckManagerBig::ShowPopup() {
    if (!MayOpenPopup() || vehicles.size() != kOffers)
        return;
    OpenOrderBigTruck(vehicles,
                      [self = WeakRef<TruckManagerBig>(this)](VehicleDeliveryAction action, int index) {
                          if (TruckManagerBig* truck = self.get())
                              truck->OnDeliveryAction(action, index);
                      });
}

void TruckManagerBig::OnDeliveryAction(VehicleDeliveryAction action, int index) {
    DeliveryManager* clock = DeliveryManager::instance();
    switch (action) {
    case VehicleDeliveryAction::SkipVehicle:
        if (clock) {
            clock->ResetAfterBigTruck();
            clock->VehicleOrderdWithDiamonds.reset();
        }
        if (PopupsManager* popups = PopupsManager::instance())
            popups->ClosePopup(PopupType::OrderBigTruck);
        if (clock)
            clock->UnblockTimer();
        return;
    case VehicleDeliveryAction::BuyVehicle:
        BuyVehicle(index);
        return;
    case VehicleDeliveryAction::ProlongDelivery:
        return;
    }
}

bool TruckManagerBig::BuyVehicle(int index) {
    if (vehicles.size() != kOffers) {
        log::info("Vehicle is null");
        return false;
    }
    if (index < 0 || index >= static_cast<int>(kOffers))
        return false;
    // A truck sent away at once (a vehicle ordered with diamonds takes the road) keeps its list
    // until the next order, but sells nothing: a sale would also end the frozen clock that
    // waits for the ordered vehicle.
    if (!canShowPopup) {
        log::info("TruckManagerBig: the big truck has gone; its offer is over");
        return false;
    }
    const std::shared_ptr<VehicleModel>& offer = vehicles[static_cast<std::size_t>(index)];
    if (!offer || !offer->vehicle) {
        log::info("Vehicle is null");
        return false;
    }
    // Held by value: the sale's refill of the truck must not pull the offer away mid-purchase.
    const std::shared_ptr<VehicleModel> sold = offer;
    const bool withDiamonds = static_cast<std::size_t>(index) == kDiamondOffer;
    // The diamonds are taken in the sale's own unit, so a sale the save refused costs nothing.
    bool tutorialMoved = false;
    if (!delivery::Buy(*sold, withDiamonds ? VehiclePaidWith::Diamonds : VehiclePaidWith::Money,
                       withDiamonds ? DiamondCost(*sold->vehicle) : 0,
                       [&tutorialMoved] { return delivery::StoreWithSale(tutorialMoved); }))
        return false;

    RemoveVehiclesFromTruck();
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::OrderBigTruck);
    HideTruck();
    if (DeliveryManager* clock = DeliveryManager::instance()) {
        clock->ResetAfterBigTruck();
        clock->VehicleOrderdWithDiamonds.reset();
        clock->UnblockTimer();
    }
    if (tutorialMoved)
        delivery::OpenTutorialAfterPurchase();
    return true;
}

void TruckManagerBig::ShowTruck() {
    gameObject().setActive(true);
    canShowPopup = true;
    RemoveVehiclesFromTruck();
    for (std::size_t i = 0; i < kOffers; ++i)
        AddVehicleOnTruck(static_cast<int>(i));
    DriveIn(kArrivedPosition);
}

void TruckManagerBig::HideTruck() {
    canShowPopup = false;
    delivery::CloseTutorialAtBuyStep();
    DriveOut(kExitPosition, kStartPosition, [this] { RemoveVehiclesFromTruck(); });
}

void TruckManagerBig::HideTruckNow() {
    canShowPopup = false;
    delivery::CloseTutorialAtBuyStep();
    JumpBack(kStartPosition);
    RemoveVehiclesFromTruck();
}

void TruckManagerBig::AddVehicleOnTruck(int index) {
    if (!vehiclePoint || index < 0 || static_cast<std::size_t>(index) >= vehicles.size())
        return;
    const auto& offer = vehicles[static_cast<std::size_t>(index)];
    if (!offer || !offer->vehicle)
        return;
    vehicleObjects.push_back(delivery::AddVehiclePicture(*vehiclePoint, offer->vehicle->damaged,
                                                         kPicturePositions[static_cast<std::size_t>(index)],
                                                         kPictureScale, PictureSortingOrder()));
}

void TruckManagerBig::RemoveVehiclesFromTruck() {
    if (vehiclePoint)
        delivery::DestroyChildren(*vehiclePoint);
    vehicleObjects.clear();
}

} // namespace rm

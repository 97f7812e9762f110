#include "yard/delivery/TruckManager.h"

#include "core/DataManager.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/DeliveryYard.h"
#include "yard/delivery/PopupController_BuyVehicle.h"

namespace rm {

Component* TruckManager::Create(GameObject& object) {
    return object.addComponent<TruckManager>();
}

void TruckManager::ShowPopup() {
    if (!MayOpenPopup() || !vehicleModel || !vehicleModel->vehicle)
        return;
    GameObject* picture = delivery::FirstLiveChild(*vehiclePoint);
    OpenBuyVehicle(vehicleModel, picture, [self = WeakRef<TruckManager>(this)](VehicleDeliveryAction action) {
        if (TruckManager* truck = self.get())
            truck->OnDeliveryAction(action);
    });
}

void TruckManager::OnDeliveryAction(VehicleDeliveryAction action) {
    DeliveryManager* clock = DeliveryManager::instance();
    switch (action) {
    case VehicleDeliveryAction::ProlongDelivery:
        if (clock)
            clock->ProlongStay();
        return;
    case VehicleDeliveryAction::SkipVehicle:
        if (clock) {
            clock->ResetBtn();
            clock->VehicleOrderdWithDiamonds.reset();
        }
        if (PopupsManager* popups = PopupsManager::instance())
            popups->ClosePopup(PopupType::BuyVehicle);
        if (clock)
            clock->UnblockTimer();
        return;
    case VehicleDeliveryAction::BuyVehicle: {
        const bool ordered = clock && clock->VehicleOrderdWithDiamonds;
        const bool bought = BuyVehicle();
        // A vehicle ordered with diamonds keeps the clock frozen until it is bought or skipped:
        // a countdown running meanwhile would bring the next truck over it, and the order,
        // paid for already, would be lost.
        if (clock && (bought || !ordered))
            clock->UnblockTimer();
        return;
    }
    }
}

bool TruckManager::BuyVehicle() {
    if (!vehicleModel || !vehicleModel->vehicle) {
        log::info("Vehicle is null");
        return false;
    }
    DeliveryManager* clock = DeliveryManager::instance();
    const bool ordered = clock && clock->VehicleOrderdWithDiamonds;
    // Keeps the offer alive through the purchase, whatever the popups do meanwhile.
    const std::shared_ptr<VehicleModel> offer = vehicleModel;
    bool tutorialMoved = false;
    if (!delivery::Buy(*offer, ordered ? VehiclePaidWith::DiamondOrder : VehiclePaidWith::Money, 0,
                       [&tutorialMoved] { return delivery::StoreWithSale(tutorialMoved); }))
        return false;

    RemoveVehicleFromTruck();
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyVehicle);
    HideTruck();
    if (clock) {
        clock->ResetBtn();
        clock->VehicleOrderdWithDiamonds.reset();
    }
    if (tutorialMoved)
        delivery::OpenTutorialAfterPurchase();
    return true;
}

void TruckManager::ShowTruck() {
    gameObject().setActive(true);
    canShowPopup = true;
    RemoveVehicleFromTruck();
    AddVehicleOnTruck();
    DriveIn(kArrivedPosition, [] { delivery::OpenTutorialAtBuyStep(); });
}

void TruckManager::HideTruck() {
    canShowPopup = false;
    delivery::CloseTutorialAtBuyStep();
    DriveOut(kExitPosition, kStartPosition, [this] {
        RemoveVehicleFromTruck();
        if (DeliveryManager* clock = DeliveryManager::instance(); clock && clock->displayOrderBigTruckButton)
            clock->ShowBigTruckDeliveryButton();
    });
}

void TruckManager::HideTruckNow() {
    canShowPopup = false;
    delivery::CloseTutorialAtBuyStep();
    JumpBack(kStartPosition);
    RemoveVehicleFromTruck();
}

void TruckManager::AddVehicleOnTruck() {
    if (!vehiclePoint || !vehicleModel || !vehicleModel->vehicle)
        return;
    vehicleObject = delivery::AddVehiclePicture(*vehiclePoint, vehicleModel->vehicle->damaged,
                                                kPicturePosition, kPictureScale, PictureSortingOrder());
}

void TruckManager::RemoveVehicleFromTruck() {
    if (vehiclePoint)
        delivery::DestroyChildren(*vehiclePoint);
    vehicleObject = nullptr;
}

} // namespace rm

#include "yard/delivery/TruckManager.h"

#include "core/DataManager.h"
#include "core/DataManagerParking.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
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
    case VehicleDeliveryAction::ProlongDelivery: {
        DataManager* hub = DataManager::instance();
        const PlayerData* player = PlayerData::instance();
        if (!hub || !player || !clock)
            return;
        if (player->GetDiamonds() < DeliveryManager::kProlongDiamonds) {
            OpenNotEnoughDiamonds(static_cast<float>(DeliveryManager::kProlongDiamonds));
            return;
        }
        hub->SetDiamonds(-DeliveryManager::kProlongDiamonds);
        clock->AddTimeToVehicleStay(DeliveryManager::kProlongSeconds);
        return;
    }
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
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company)
        return false;
    if (hub->company->Money < vehicleModel->BuyPrice) {
        OpenNotEnoughMoney(hub->company->Money, vehicleModel->BuyPrice);
        return false;
    }
    IParkingSpotObject* spot = delivery::SpotFor(*vehicleModel);
    if (!spot)
        return false;
    DeliveryManager* clock = DeliveryManager::instance();
    const bool withDiamonds = clock && clock->VehicleOrderdWithDiamonds;
    if (!delivery::Park(*spot, *vehicleModel, withDiamonds))
        return false;

    RemoveVehicleFromTruck();
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::BuyVehicle);
    HideTruck();
    if (clock) {
        clock->ResetBtn();
        clock->VehicleOrderdWithDiamonds.reset();
    }
    delivery::AdvanceTutorialAfterPurchase();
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

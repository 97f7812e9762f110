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
#include "engine/tween/Tween.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "yard/delivery/DeliveryManager.h"
#include "yard/delivery/DeliveryYard.h"
#include "yard/delivery/PopupController_BuyVehicle.h"

namespace rm {

const char* truckMotionName(TruckMotion motion) {
    switch (motion) {
    case TruckMotion::Away:
        return "away";
    case TruckMotion::Arriving:
        return "arriving";
    case TruckMotion::Waiting:
        return "waiting";
    case TruckMotion::Leaving:
        return "leaving";
    }
    return "away";
}

Component* TruckManager::Create(GameObject& object) {
    return object.addComponent<TruckManager>();
}

void TruckManager::InitAwake() {
    vehiclePoint = gameObject().find("vehiclePoint");
    if (!vehiclePoint) {
        // The picture needs an anchor that removing the pictures leaves in place.
        log::warn("{}: no vehiclePoint in the layout; one is made at the truck's origin",
                  gameObject().name());
        vehiclePoint = scene().createObject("vehiclePoint", &gameObject());
    }
}

void TruckManager::OnClick() {
    if (canShowPopup)
        ShowPopup();
}

void TruckManager::ShowPopup() {
    // A tap that reaches the truck past an open popup would stack a second dialog on the first.
    if (const PopupsManager* popups = PopupsManager::instance(); popups && popups->IsAnyPopupActive())
        return;
    GameObject* picture = vehiclePoint ? delivery::FirstLiveChild(*vehiclePoint) : nullptr;
    if (!picture || !vehicleModel || !vehicleModel->vehicle)
        return;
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
    motion_ = TruckMotion::Arriving;
    TweenManager& tweens = scene().tweens();
    tweens.killAll(&gameObject());
    tweens.move(&gameObject(), kArrivedPosition, kArriveSeconds)
        .setEase(Ease::InOutQuad)
        .onComplete([self = WeakRef<TruckManager>(this)] {
            if (TruckManager* truck = self.get())
                truck->Arrived();
        });
}

void TruckManager::Arrived() {
    motion_ = TruckMotion::Waiting;
    delivery::OpenTutorialAtBuyStep();
    delivery::PlayArrivalSound(scene());
}

void TruckManager::HideTruck() {
    canShowPopup = false;
    delivery::CloseTutorialAtBuyStep();
    motion_ = TruckMotion::Leaving;
    TweenManager& tweens = scene().tweens();
    tweens.killAll(&gameObject());
    tweens.move(&gameObject(), kExitPosition, kLeaveSeconds)
        .setDelay(kLeaveDelaySeconds)
        .setEase(Ease::InQuad)
        .onComplete([self = WeakRef<TruckManager>(this)] {
            TruckManager* truck = self.get();
            if (!truck)
                return;
            truck->gameObject().transform().localPosition = kStartPosition;
            truck->motion_ = TruckMotion::Away;
            truck->RemoveVehicleFromTruck();
            if (DeliveryManager* clock = DeliveryManager::instance();
                clock && clock->displayOrderBigTruckButton)
                clock->ShowBigTruckDeliveryButton();
        });
}

void TruckManager::HideTruckNow() {
    canShowPopup = false;
    delivery::CloseTutorialAtBuyStep();
    scene().tweens().killAll(&gameObject());
    gameObject().transform().localPosition = kStartPosition;
    motion_ = TruckMotion::Away;
    RemoveVehicleFromTruck();
}

void TruckManager::AddVehicleOnTruck() {
    if (!vehiclePoint || !vehicleModel || !vehicleModel->vehicle)
        return;
    vehicleObject =
        delivery::AddVehiclePicture(*vehiclePoint, vehicleModel->vehicle->damaged, kPicturePosition,
                                    kPictureScale, delivery::SortingOrderOf(gameObject()) + 1);
}

void TruckManager::RemoveVehicleFromTruck() {
    if (vehiclePoint)
        delivery::DestroyChildren(*vehiclePoint);
    vehicleObject = nullptr;
}

} // namespace rm

#include "yard/delivery/DeliveryTruck.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tween.h"
#include "ui/popups/PopupsManager.h"
#include "yard/delivery/DeliveryYard.h"

#include <utility>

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

void DeliveryTruck::InitAwake() {
    vehiclePoint = gameObject().find("vehiclePoint");
    if (!vehiclePoint) {
        // The pictures need an anchor that removing them leaves in place.
        log::warn("{}: no vehiclePoint in the layout; one is made at the truck's origin",
                  gameObject().name());
        vehiclePoint = scene().createObject("vehiclePoint", &gameObject());
    }
}

void DeliveryTruck::OnClick() {
    if (canShowPopup)
        ShowPopup();
}

bool DeliveryTruck::MayOpenPopup() const {
    // A tap that reaches the truck past an open popup would stack a second dialog on the first.
    if (const PopupsManager* popups = PopupsManager::instance(); popups && popups->IsAnyPopupActive())
        return false;
    return vehiclePoint && delivery::FirstLiveChild(*vehiclePoint);
}

int DeliveryTruck::PictureSortingOrder() const {
    return delivery::SortingOrderOf(gameObject()) + 1;
}

void DeliveryTruck::DriveIn(Vec3 arrived, std::function<void()> onArrived) {
    motion_ = TruckMotion::Arriving;
    TweenManager& tweens = scene().tweens();
    tweens.killAll(&gameObject());
    tweens.move(&gameObject(), arrived, kArriveSeconds)
        .setEase(Ease::InOutQuad)
        .onComplete([self = WeakRef<DeliveryTruck>(this), onArrived = std::move(onArrived)] {
            DeliveryTruck* truck = self.get();
            if (!truck)
                return;
            truck->motion_ = TruckMotion::Waiting;
            if (onArrived)
                onArrived();
            delivery::PlayArrivalSound(truck->scene());
        });
}

void DeliveryTruck::DriveOut(Vec3 exit, Vec3 start, std::function<void()> onGone) {
    motion_ = TruckMotion::Leaving;
    TweenManager& tweens = scene().tweens();
    tweens.killAll(&gameObject());
    tweens.move(&gameObject(), exit, kLeaveSeconds)
        .setDelay(kLeaveDelaySeconds)
        .setEase(Ease::InQuad)
        .onComplete([self = WeakRef<DeliveryTruck>(this), start, onGone = std::move(onGone)] {
            DeliveryTruck* truck = self.get();
            if (!truck)
                return;
            truck->gameObject().transform().localPosition = start;
            truck->motion_ = TruckMotion::Away;
            if (onGone)
                onGone();
        });
}

void DeliveryTruck::JumpBack(Vec3 start) {
    scene().tweens().killAll(&gameObject());
    gameObject().transform().localPosition = start;
    motion_ = TruckMotion::Away;
}

} // namespace rm

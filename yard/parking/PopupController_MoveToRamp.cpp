#include "yard/parking/PopupController_MoveToRamp.h"

#include "core/model/Vehicle.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/skin/VehicleDetails.h"

#include <string>
#include <utility>

namespace rm {

using ui::Align;

PopupController_MoveToRamp* PopupController_MoveToRamp::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_MoveToRamp>(parent, "PopupMoveToRamp",
                                                               skin::FrameStyle::sized(1300, 940));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->VehicleTitle = f.LabelTitle;
    c->VehicleTitle->gameObject().setName("VehicleTitle");

    c->details_ = skin::VehicleDetails::build(f.content, {"VehicleProcessingTime", "VehicleEnergyNeeded"});
    c->VehiclePrice = c->details_.price;
    c->VehicleMaxSellPrice = c->details_.maxSellPrice;
    c->RepairedMaxPrice = c->details_.repairedMaxPrice;
    c->VehicleProcessingTime = c->details_.processingTime;
    c->VehicleEnergyNeeded = c->details_.energyNeeded;
    c->VehicleImage = c->details_.vehicleImage;
    c->DetachedVehicleImage = c->details_.detachedVehicleImage;
    c->RepairedVehicleImage = c->details_.repairedVehicleImage;
    c->stars = c->details_.stars;

    // Narrow enough to leave the buttons' row to them; a long caption wraps.
    skin::bodyLabel(f.content, "LabelRampLevel", "", 28, Align::LowerLeft)
        .place(Align::LowerLeft, 290, 76, 40, 84)
        .with(Localised("ramp_level_needed"));

    // The move left of the cancel, the two captions at one size.
    c->ButtonMove = skin::primaryButton(f.content, "ButtonMove", "", [c] { c->OnClickMove(); })
                        .place(Align::LowerRight, 380, 104, -360, 0)
                        .with(Localised("move_to_ramp"))
                        .component<ui::Button>();
    c->ButtonCancel = skin::secondaryButton(f.content, "ButtonCancel", "", [c] { c->OnClickCancel(); })
                          .place(Align::LowerRight, 300, 104, -40, 0)
                          .with(Localised("cancel"))
                          .component<ui::Button>();
    skin::shareCaptionSize({c->ButtonMove, c->ButtonCancel});
    return c;
}

void PopupController_MoveToRamp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::MoveToRamp, &PopupController_MoveToRamp::build);
}

void PopupController_MoveToRamp::SetData(std::shared_ptr<VehicleModel> vehicleModel,
                                         GameObject* vehicleObject, int parkingSpotId,
                                         std::function<void(ParkingSpotActions)> callback) {
    vehicleModel_ = std::move(vehicleModel);
    vehicleObject_ = vehicleObject;
    parkingSpotId_ = parkingSpotId;
    callback_ = std::move(callback);

    // A record whose catalogue entry is gone still shows what the save knows of it.
    if (!vehicleModel_)
        log::error("OpenMoveToRamp: no vehicle given");
    const Vehicle& v = details_.show(vehicleModel_.get(), &Vehicle::minRampLevel);
    VehicleTitle->setText(v.name);
}

void PopupController_MoveToRamp::OnClickMove() {
    auto callback = callback_;
    if (callback)
        callback(ParkingSpotActions::MoveToRamp);
}

void PopupController_MoveToRamp::OnClickCancel() {
    auto callback = callback_;
    if (callback)
        callback(ParkingSpotActions::Cancel);
    if (close_)
        close_();
}

GameObject* OpenMoveToRamp(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject,
                           int parkingSpotId, std::function<void(ParkingSpotActions)> callback) {
    return OpenPopup<PopupController_MoveToRamp>(
        "OpenMoveToRamp", PopupType::MoveToRamp, [&](PopupController_MoveToRamp& p) {
            p.SetData(vehicleModel, vehicleObject, parkingSpotId, callback);
        });
}

} // namespace rm

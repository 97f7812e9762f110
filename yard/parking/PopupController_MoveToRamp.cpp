#include "yard/parking/PopupController_MoveToRamp.h"

#include "core/Utils.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

ui::Image* picture(GameObject* parent, std::string name, float width, float dx) {
    return ui::Builder(parent, std::move(name))
        .place(Align::UpperCenter, width, 190, dx, -10)
        .image()
        .preserveAspect()
        .component<ui::Image>();
}

} // namespace

PopupController_MoveToRamp* PopupController_MoveToRamp::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_MoveToRamp>(parent, "PopupMoveToRamp",
                                                               skin::FrameStyle::sized(1300, 940));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->VehicleTitle = f.LabelTitle;
    c->VehicleTitle->gameObject().setName("VehicleTitle");

    // The vehicle as it arrives, as a stripped body and as it would be repaired.
    c->VehicleImage = picture(f.content, "VehicleImage", 360, -400);
    c->DetachedVehicleImage = picture(f.content, "DetachedVehicleImage", 360, 0);
    c->RepairedVehicleImage = picture(f.content, "RepairedVehicleImage", 360, 400);

    GameObject* list =
        ui::Builder(f.content, "Details").place(Align::UpperCenter, 1100, 376, 0, -214).vertical(4).get();
    const auto row = [list](const char* name, const char* key) {
        skin::Row r = skin::labelledRow(list, name, "");
        if (r.caption)
            ui::Builder::on(&r.caption->gameObject()).with(Localised(key));
        return r.value;
    };
    c->VehiclePrice = row("VehiclePrice", "buy_price");
    c->VehicleMaxSellPrice = row("VehicleMaxSellPrice", "max_sell_price");
    c->RepairedMaxPrice = row("RepairedMaxPrice", "repaired_max_price");
    c->VehicleProcessingTime = row("VehicleProcessingTime", "processing_time");
    c->VehicleEnergyNeeded = row("VehicleEnergyNeeded", "energy_needed");

    skin::bodyLabel(f.content, "LabelRampLevel", "", 30, Align::MiddleLeft)
        .place(Align::LowerLeft, 420, 40, 40, 84)
        .with(Localised("ramp_level_needed"));
    GameObject* starRow = ui::Builder(f.content, "Stars").place(Align::LowerLeft, 260, 80, 40, 4).get();
    for (std::size_t i = 0; i < c->stars.size(); ++i)
        c->stars[i] = ui::Builder(starRow, "Star" + std::to_string(i + 1))
                          .place(Align::MiddleLeft, 76, 76, static_cast<float>(i) * 86, 0)
                          .image(kDefaultStar)
                          .preserveAspect()
                          .component<ui::Image>();

    c->ButtonMove = skin::primaryButton(f.content, "ButtonMove", "", [c] { c->OnClickMove(); })
                        .place(Align::LowerRight, 380, 104, -40, 0)
                        .with(Localised("move_to_ramp"))
                        .component<ui::Button>();
    c->ButtonCancel = skin::secondaryButton(f.content, "ButtonCancel", "", [c] { c->OnClickCancel(); })
                          .place(Align::LowerRight, 300, 104, -440, 0)
                          .with(Localised("cancel"))
                          .component<ui::Button>();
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
    static const Vehicle kNoEntry;
    const Vehicle& v = vehicleModel_ && vehicleModel_->vehicle ? *vehicleModel_->vehicle : kNoEntry;
    if (!vehicleModel_)
        log::error("OpenMoveToRamp: no vehicle given");
    VehicleTitle->setText(v.name);
    VehiclePrice->setText(fmt::format("${0:.2f}", vehicleModel_ ? vehicleModel_->BuyPrice : 0.f));
    VehicleMaxSellPrice->setText(fmt::format("${0}", v.maxPrice));
    VehicleProcessingTime->setText(Utils::FormatSeconds(v.SecondsToDetach));
    VehicleEnergyNeeded->setText(std::to_string(v.EnergyToDetach));
    VehicleImage->setSprite(v.damaged);
    DetachedVehicleImage->setSprite(v.damaged_body);
    RepairedVehicleImage->setSprite(v.repaired);
    RepairedMaxPrice->setText(fmt::format("${0:.2f}", v.maxPrice * kRepairedPriceFactor));

    // The ramp level needed: one star for 0, two for 1, three for anything else.
    stars[0]->setSprite(kFullStar);
    stars[1]->setSprite(v.minRampLevel != 0 ? kFullStar : kDefaultStar);
    stars[2]->setSprite(v.minRampLevel != 0 && v.minRampLevel != 1 ? kFullStar : kDefaultStar);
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
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenMoveToRamp: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c =
        hub->open<PopupController_MoveToRamp>(PopupType::MoveToRamp, [&](PopupController_MoveToRamp& p) {
            p.SetData(vehicleModel, vehicleObject, parkingSpotId, callback);
        });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm

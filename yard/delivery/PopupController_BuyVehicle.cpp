#include "yard/delivery/PopupController_BuyVehicle.h"

#include "core/DataManager.h"
#include "core/DataManagerParking.h"
#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/skin/VehicleDetails.h"
#include "yard/delivery/DeliveryManager.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

PopupController_BuyVehicle* PopupController_BuyVehicle::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyVehicle>(parent, "PopupBuyVehicle",
                                                               skin::FrameStyle::sized(1300, 1040));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->VehicleTitle = f.LabelTitle;
    c->VehicleTitle->gameObject().setName("VehicleTitle");

    c->details_ = skin::VehicleDetails::build(f.content);
    c->VehiclePrice = c->details_.price;
    c->VehicleMaxSellPrice = c->details_.maxSellPrice;
    c->RepairedMaxPrice = c->details_.repairedMaxPrice;
    c->ProcessingTime = c->details_.processingTime;
    c->EnergyNeeded = c->details_.energyNeeded;
    c->VehicleImage = c->details_.vehicleImage;
    c->DetachedVehicleImage = c->details_.detachedVehicleImage;
    c->RepairedVehicleImage = c->details_.repairedVehicleImage;
    c->stars = c->details_.stars;

    // What the vehicle asks of the yard, in a line below its figures, and the warning below it.
    GameObject* needs =
        ui::Builder(f.content, "Requirements").place(Align::UpperCenter, 1100, 52, 0, -600).get();
    const auto need = [needs](const char* name, float dx) {
        return skin::bodyLabel(needs, name, "", 32)
            .place(Align::MiddleCenter, 360, 52, dx, 0)
            .component<ui::Label>();
    };
    c->RequirementSpot = need("RequirementSpot", -370);
    c->RequirementRamp = need("RequirementRamp", 0);
    c->RequirementEnergy = need("RequirementEnergy", 370);
    c->CannotDismantle = skin::bodyLabel(f.content, "CannotDismantle", "", 32)
                             .place(Align::UpperCenter, 1100, 48, 0, -656)
                             .with(Localised("cannot_dismantle_yet"))
                             .component<ui::Label>();
    if (c->CannotDismantle)
        c->CannotDismantle->color = skin::kShort;

    // Narrow enough to leave the buttons' row to them; a long caption wraps.
    skin::bodyLabel(f.content, "LabelParkingLevel", "", 28, Align::LowerLeft)
        .place(Align::LowerLeft, 290, 76, 40, 84)
        .with(Localised("parking_level_needed"));

    c->ButtonBuy = skin::primaryButton(f.content, "ButtonBuy", "", [c] { c->OnClickBuy(); })
                       .place(Align::LowerRight, 300, 104, -40, 0)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    c->ButtonSkip = skin::secondaryButton(f.content, "ButtonSkip", "", [c] { c->OnClickSkip(); })
                        .place(Align::LowerRight, 240, 104, -360, 0)
                        .with(Localised("skip"))
                        .component<ui::Button>();
    c->ButtonProlong = skin::secondaryButton(f.content, "ButtonProlong", "", [c] { c->OnClickProlong(); })
                           .place(Align::LowerRight, 240, 104, -620, 0)
                           .with(Localised("prolong"))
                           .component<ui::Button>();
    skin::shareCaptionSize({c->ButtonProlong, c->ButtonSkip, c->ButtonBuy});
    // What a prolong costs and brings, just above its button.
    c->ProlongCost = skin::bodyLabel(f.content, "ProlongCost", "", 26)
                         .place(Align::LowerRight, 240, 36, -620, 110)
                         .component<ui::Label>();
    return c;
}

void PopupController_BuyVehicle::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyVehicle, &PopupController_BuyVehicle::build);
}

void PopupController_BuyVehicle::Open(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject,
                                      std::function<void(VehicleDeliveryAction)> callback) {
    vehicleModel_ = std::move(vehicleModel);
    vehicleObject_ = vehicleObject;
    callback_ = std::move(callback);

    if (!vehicleModel_ || !vehicleModel_->vehicle)
        log::error("OpenBuyVehicle: no vehicle given");

    const DeliveryManager* clock = DeliveryManager::instance();
    const bool prolongOffered = !(clock && clock->VehicleOrderdWithDiamonds);
    ButtonProlong->gameObject().setActive(prolongOffered);
    ProlongCost->gameObject().setActive(prolongOffered);
    ProlongCost->setText(fmt::format("+{0} <sprite name=diamond>{1}",
                                     Utils::FormatSeconds(DeliveryManager::kProlongSeconds),
                                     DeliveryManager::kProlongDiamonds));

    const Vehicle& v = details_.show(vehicleModel_.get(), &Vehicle::minParkingSpotLevel);
    VehicleTitle->setText(v.name);
    ShowRequirements(v, CurrentYard());
}

PopupController_BuyVehicle::Yard PopupController_BuyVehicle::CurrentYard() {
    Yard yard;
    const DataManager* hub = DataManager::instance();
    if (!hub)
        return yard;
    for (const IParkingSpotObject* spot : hub->GetParkingSpots())
        if (spot && spot->IsOwned())
            if (const ParkingSlotModel* record = spot->GetParkingSlotModel())
                yard.spotLevel = std::max(yard.spotLevel, record->Level);
    for (const IRampObject* ramp : hub->GetRamps())
        if (ramp && ramp->IsOwned())
            if (const RampModel* record = ramp->GetRampModel())
                yard.rampLevel = std::max(yard.rampLevel, record->Level);
    if (hub->company)
        yard.energy = hub->company->Energy;
    return yard;
}

void PopupController_BuyVehicle::ShowRequirements(const Vehicle& v, const Yard& yard) {
    // Green with a tick when the yard has it, red with a cross when not.
    const auto show = [](ui::Label* label, const char* key, int needed, bool met) {
        if (!label)
            return;
        label->setText(fmt::format("<color={0}>{1} {2}", met ? "#02D600" : "#FF151E",
                                   prompts::FormatText(Loc(key), needed), met ? "\u2713" : "\u2717"));
    };
    const bool rampMet = yard.rampLevel >= v.minRampLevel;
    show(RequirementSpot, "req_spot_level", v.minParkingSpotLevel, yard.spotLevel >= v.minParkingSpotLevel);
    show(RequirementRamp, "req_ramp_level", v.minRampLevel, rampMet);
    show(RequirementEnergy, "req_energy", v.EnergyToDetach, yard.energy >= v.EnergyToDetach);
    if (CannotDismantle)
        CannotDismantle->gameObject().setActive(!rampMet);
}

void PopupController_BuyVehicle::Answer(VehicleDeliveryAction action) {
    // Taken first: the answer may reopen this popup with another offer.
    auto callback = callback_;
    if (callback)
        callback(action);
}

void PopupController_BuyVehicle::OnClickBuy() {
    Answer(VehicleDeliveryAction::BuyVehicle);
}

void PopupController_BuyVehicle::OnClickSkip() {
    Answer(VehicleDeliveryAction::SkipVehicle);
}

void PopupController_BuyVehicle::OnClickProlong() {
    Answer(VehicleDeliveryAction::ProlongDelivery);
}

void PopupController_BuyVehicle::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyVehicle(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject,
                           std::function<void(VehicleDeliveryAction)> callback) {
    return OpenPopup<PopupController_BuyVehicle>(
        "OpenBuyVehicle", PopupType::BuyVehicle,
        [&](PopupController_BuyVehicle& p) { p.Open(vehicleModel, vehicleObject, callback); });
}

} // namespace rm

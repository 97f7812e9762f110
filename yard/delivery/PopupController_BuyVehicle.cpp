#include "yard/delivery/PopupController_BuyVehicle.h"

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
#include "yard/delivery/DeliveryManager.h"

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

PopupController_BuyVehicle* PopupController_BuyVehicle::build(GameObject* parent,
                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyVehicle>(parent, "PopupBuyVehicle",
                                                               skin::FrameStyle::sized(1300, 960));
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
    c->ProcessingTime = row("ProcessingTime", "processing_time");
    c->EnergyNeeded = row("EnergyNeeded", "energy_needed");

    // Narrow enough to leave the buttons' row to them; a long caption wraps.
    skin::bodyLabel(f.content, "LabelParkingLevel", "", 28, Align::LowerLeft)
        .place(Align::LowerLeft, 290, 76, 40, 84)
        .with(Localised("parking_level_needed"));
    GameObject* starRow = ui::Builder(f.content, "Stars").place(Align::LowerLeft, 260, 80, 40, 4).get();
    for (std::size_t i = 0; i < c->stars.size(); ++i)
        c->stars[i] = ui::Builder(starRow, "Star" + std::to_string(i + 1))
                          .place(Align::MiddleLeft, 76, 76, static_cast<float>(i) * 86, 0)
                          .image(kDefaultStar)
                          .preserveAspect()
                          .component<ui::Image>();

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

    static const Vehicle kNoEntry;
    const Vehicle& v = vehicleModel_ && vehicleModel_->vehicle ? *vehicleModel_->vehicle : kNoEntry;
    if (!vehicleModel_ || !vehicleModel_->vehicle)
        log::error("OpenBuyVehicle: no vehicle given");

    const DeliveryManager* clock = DeliveryManager::instance();
    const bool prolongOffered = !(clock && clock->VehicleOrderdWithDiamonds);
    ButtonProlong->gameObject().setActive(prolongOffered);
    ProlongCost->gameObject().setActive(prolongOffered);
    ProlongCost->setText(fmt::format("+{0} <sprite name=diamond>{1}",
                                     Utils::FormatSeconds(DeliveryManager::kProlongSeconds),
                                     DeliveryManager::kProlongDiamonds));

    VehicleTitle->setText(v.name);
    VehiclePrice->setText(fmt::format("${0:.2f}", vehicleModel_ ? vehicleModel_->BuyPrice : 0.f));
    VehicleMaxSellPrice->setText(fmt::format("${0}", v.maxPrice));
    ProcessingTime->setText(Utils::FormatSeconds(v.SecondsToDetach));
    EnergyNeeded->setText(std::to_string(v.EnergyToDetach));
    VehicleImage->setSprite(v.damaged);
    DetachedVehicleImage->setSprite(v.damaged_body);
    RepairedVehicleImage->setSprite(v.repaired);
    RepairedMaxPrice->setText(fmt::format("${0:.2f}", v.maxPrice * kRepairedPriceFactor));

    // The parking-spot level needed: one star for 0, two for 1, three for anything else.
    stars[0]->setSprite(kFullStar);
    stars[1]->setSprite(v.minParkingSpotLevel != 0 ? kFullStar : kDefaultStar);
    stars[2]->setSprite(v.minParkingSpotLevel != 0 && v.minParkingSpotLevel != 1 ? kFullStar : kDefaultStar);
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
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenBuyVehicle: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c =
        hub->open<PopupController_BuyVehicle>(PopupType::BuyVehicle, [&](PopupController_BuyVehicle& p) {
            p.Open(vehicleModel, vehicleObject, callback);
        });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm

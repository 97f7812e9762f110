#include "yard/delivery/PopupController_OrderBigTruck.h"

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
#include "yard/delivery/TruckManagerBig.h"

#include <cmath>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {

constexpr float kColumnWidth = 440;
constexpr float kColumnGap = 480;

} // namespace

PopupController_OrderBigTruck* PopupController_OrderBigTruck::build(GameObject* parent,
                                                                    std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_OrderBigTruck>(parent, "PopupOrderBigTruck",
                                                                  skin::FrameStyle::sized(1500, 920));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("order_big_truck"));
    for (std::size_t i = 0; i < kOffers; ++i) {
        const std::string n = std::to_string(i);
        const float dx = (static_cast<float>(i) - 1) * kColumnGap;
        c->VTitle[i] = skin::bodyLabel(f.content, "VTitle" + n, "", 36)
                           .place(Align::UpperCenter, kColumnWidth, 60, dx, -10)
                           .component<ui::Label>();
        c->VImage[i] = ui::Builder(f.content, "VImage" + n)
                           .place(Align::UpperCenter, kColumnWidth - 40, 240, dx, -90)
                           .image()
                           .preserveAspect()
                           .component<ui::Image>();
        c->VPrice[i] = skin::bodyLabel(f.content, "VPrice" + n, "", 36)
                           .place(Align::UpperCenter, kColumnWidth, 110, dx, -350)
                           .component<ui::Label>();
        const int index = static_cast<int>(i);
        c->ButtonBuy[i] =
            skin::primaryButton(f.content, "ButtonBuy" + n, "", [c, index] { c->OnClickBuy(index); })
                .place(Align::UpperCenter, 300, 104, dx, -480)
                .with(Localised("buy"))
                .component<ui::Button>();
    }
    c->ButtonSkip = skin::secondaryButton(f.content, "ButtonSkip", "", [c] { c->OnClickSkip(); })
                        .place(Align::LowerCenter, 300, 104, 0, 0)
                        .with(Localised("skip"))
                        .component<ui::Button>();
    return c;
}

void PopupController_OrderBigTruck::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::OrderBigTruck, &PopupController_OrderBigTruck::build);
}

void PopupController_OrderBigTruck::Open(std::vector<std::shared_ptr<VehicleModel>> vehicles,
                                         std::function<void(VehicleDeliveryAction, int)> callback) {
    vehicles_ = std::move(vehicles);
    callback_ = std::move(callback);
    if (vehicles_.size() != kOffers)
        log::error("OpenOrderBigTruck: {} offers given, not {}", vehicles_.size(), kOffers);
    Populate();
}

void PopupController_OrderBigTruck::Populate() {
    for (std::size_t i = 0; i < kOffers; ++i) {
        const VehicleModel* offer = i < vehicles_.size() ? vehicles_[i].get() : nullptr;
        const Vehicle* v = offer ? offer->vehicle.get() : nullptr;
        VTitle[i]->setText(v ? v->name : "");
        VImage[i]->setSprite(v ? v->damaged : "");
        ButtonBuy[i]->setInteractable(v != nullptr);
        if (!v) {
            VPrice[i]->setText("");
            continue;
        }
        if (i + 1 == kOffers)
            VPrice[i]->setText(fmt::format("{0} <sprite name=diamond><br><color=red>{1}",
                                           TruckManagerBig::DiamondCost(*v), Loc("reduced_price")));
        else
            // Whole dollars, halves to even, as the save rounds money.
            VPrice[i]->setText(fmt::format("{0}$", static_cast<long long>(std::nearbyint(offer->BuyPrice))));
    }
}

void PopupController_OrderBigTruck::OnClickBuy(int index) {
    auto callback = callback_;
    if (callback)
        callback(VehicleDeliveryAction::BuyVehicle, index);
}

void PopupController_OrderBigTruck::OnClickSkip() {
    auto callback = callback_;
    if (callback)
        callback(VehicleDeliveryAction::SkipVehicle, -1);
    OnClickClose();
}

void PopupController_OrderBigTruck::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenOrderBigTruck(std::vector<std::shared_ptr<VehicleModel>> vehicles,
                              std::function<void(VehicleDeliveryAction, int)> callback) {
    return OpenPopup<PopupController_OrderBigTruck>(
        "OpenOrderBigTruck", PopupType::OrderBigTruck,
        [&](PopupController_OrderBigTruck& p) { p.Open(vehicles, callback); });
}

} // namespace rm

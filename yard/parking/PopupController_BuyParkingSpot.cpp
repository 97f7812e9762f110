#include "yard/parking/PopupController_BuyParkingSpot.h"

#include "core/model/ParkingSpot.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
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

PopupController_BuyParkingSpot* PopupController_BuyParkingSpot::build(GameObject* parent,
                                                                      std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyParkingSpot>(parent, "PopupBuyParkingSpot",
                                                                   skin::FrameStyle::sized(900, 560));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    skin::bodyLabel(f.content, "LabelPriceCaption", "", 40)
        .place(Align::UpperCenter, 760, 70, 0, -20)
        .with(Localised("buy_price"));
    const skin::PriceTag tag = skin::priceTag(f.content, "LabelPrice");
    if (tag.object)
        ui::Builder::on(tag.object).place(Align::MiddleCenter, 420, 96, 0, 30);
    c->LabelPrice = tag.label;
    c->BuyButton = skin::primaryButton(f.content, "BuyButton", "")
                       .place(Align::LowerRight, 340, 104, -40, 0)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    c->CancelButton = skin::secondaryButton(f.content, "CancelButton", "")
                          .place(Align::LowerLeft, 340, 104, 40, 0)
                          .with(Localised("cancel"))
                          .component<ui::Button>();
    return c;
}

void PopupController_BuyParkingSpot::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyParkingSpot, &PopupController_BuyParkingSpot::build);
}

void PopupController_BuyParkingSpot::SetData(std::shared_ptr<ParkingSpot> parkingSpot,
                                             std::function<void(bool)> callback) {
    parkingSpot_ = std::move(parkingSpot);
    callback_ = std::move(callback);
    const ParkingSpot empty;
    const ParkingSpot& spot = parkingSpot_ ? *parkingSpot_ : empty;
    if (!parkingSpot_)
        log::error("OpenBuyParkingSpot: no spot given");
    LabelTitle->setText(fmt::format("{0} {1}", Loc("buy"), spot.parkingSpotName));
    LabelPrice->setText(fmt::format("<sprite name={0}>{1}",
                                    spot.currencies[0] == CurrencyType::DOLLAR ? "dollar" : "diamond",
                                    spot.prices[0]));
    // The buttons answer the spot that opened the popup this time, never an earlier one.
    BuyButton->onClick.clear();
    BuyButton->onClick.add([this] { Answer(true); });
    CancelButton->onClick.clear();
    CancelButton->onClick.add([this] { Answer(false); });
}

void PopupController_BuyParkingSpot::Answer(bool buy) {
    // Taken first: the callback may open a prompt or reopen this popup with another spot.
    auto callback = callback_;
    if (callback)
        callback(buy);
    OnClickClose();
}

void PopupController_BuyParkingSpot::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyParkingSpot(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(bool)> callback) {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenBuyParkingSpot: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = hub->open<PopupController_BuyParkingSpot>(
        PopupType::BuyParkingSpot,
        [&](PopupController_BuyParkingSpot& p) { p.SetData(parkingSpot, callback); });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm

#include "yard/ramps/PopupController_BuyRamp.h"

#include "core/model/Ramp.h"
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

PopupController_BuyRamp* PopupController_BuyRamp::build(GameObject* parent,
                                                                      std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyRamp>(parent, "PopupBuyRamp",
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

void PopupController_BuyRamp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyRamp, &PopupController_BuyRamp::build);
}

void PopupController_BuyRamp::SetData(std::shared_ptr<Ramp> ramp,
                                             std::function<void(bool)> callback) {
    ramp_ = std::move(ramp);
    callback_ = std::move(callback);
    const Ramp empty;
    const Ramp& entry = ramp_ ? *ramp_ : empty;
    if (!ramp_)
        log::error("OpenBuyRamp: no ramp given");
    LabelTitle->setText(fmt::format("{0} {1}", Loc("buy"), entry.rampName));
    LabelPrice->setText(fmt::format("<sprite name={0}>{1}",
                                    entry.currencies[0] == CurrencyType::DOLLAR ? "dollar" : "diamond",
                                    entry.prices[0]));
    // The buttons answer the ramp that opened the popup this time, never an earlier one.
    BuyButton->onClick.clear();
    BuyButton->onClick.add([this] { Answer(true); });
    CancelButton->onClick.clear();
    CancelButton->onClick.add([this] { Answer(false); });
}

void PopupController_BuyRamp::Answer(bool buy) {
    // Taken first: the callback may open a prompt or reopen this popup with another ramp.
    auto callback = callback_;
    if (callback)
        callback(buy);
    OnClickClose();
}

void PopupController_BuyRamp::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyRamp(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback) {
    PopupsManager* hub = PopupsManager::instance();
    if (!hub) {
        log::error("OpenBuyRamp: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = hub->open<PopupController_BuyRamp>(
        PopupType::BuyRamp,
        [&](PopupController_BuyRamp& p) { p.SetData(ramp, callback); });
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm

#include "yard/shared/YardBuyPopup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

void YardBuyPopup::BuildContent(const skin::PopupFrame& f, std::function<void()> close) {
    close_ = std::move(close);
    LabelTitle = f.LabelTitle;
    skin::bodyLabel(f.content, "LabelPriceCaption", "", 40)
        .place(Align::UpperCenter, 760, 70, 0, -20)
        .with(Localised("buy_price"));
    const skin::PriceTag tag = skin::priceTag(f.content, "LabelPrice");
    if (tag.object)
        ui::Builder::on(tag.object).place(Align::MiddleCenter, 420, 96, 0, 30);
    LabelPrice = tag.label;
    BuyButton = skin::primaryButton(f.content, "BuyButton", "")
                    .place(Align::LowerRight, 340, 104, -40, 0)
                    .with(Localised("buy"))
                    .component<ui::Button>();
    CancelButton = skin::secondaryButton(f.content, "CancelButton", "")
                       .place(Align::LowerLeft, 340, 104, 40, 0)
                       .with(Localised("cancel"))
                       .component<ui::Button>();
}

void YardBuyPopup::Fill(const std::string& name, CurrencyType currency, int price,
                        std::function<void(bool)> callback) {
    callback_ = std::move(callback);
    LabelTitle->setText(fmt::format("{0} {1}", Loc("buy"), name));
    LabelPrice->setText(
        fmt::format("<sprite name={0}>{1}", currency == CurrencyType::DOLLAR ? "dollar" : "diamond", price));
    // The buttons answer the place that opened the popup this time, never an earlier one.
    BuyButton->onClick.clear();
    BuyButton->onClick.add([this] { Answer(true); });
    CancelButton->onClick.clear();
    CancelButton->onClick.add([this] { Answer(false); });
}

void YardBuyPopup::Answer(bool buy) {
    // Taken first: the callback may open a prompt or reopen this popup for another place.
    auto callback = callback_;
    if (callback)
        callback(buy);
    OnClickClose();
}

void YardBuyPopup::OnClickClose() {
    if (close_)
        close_();
}

} // namespace rm

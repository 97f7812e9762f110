#include "yard/showroom/PopupController_BuyShowroom.h"

#include "core/DataManager.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <cstddef>
#include <utility>

namespace rm {

using ui::Align;

PopupController_BuyShowroom* PopupController_BuyShowroom::build(GameObject* parent,
                                                                std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyShowroom>(parent, "PopupBuyShowroom",
                                                                skin::FrameStyle::sized(1100, 880));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("showroom"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("showroom"));
    }
    c->PriceContainer = ui::Builder(f.content, "PriceContainer")
                            .place(Align::UpperCenter, 900, 6 * 72 + 24, 0, -10)
                            .vertical(4)
                            .get();
    DataManager* hub = DataManager::instance();
    ui::Label** rows[] = {&c->CementQty, &c->NailsQty, &c->GlassQty, &c->BricksQty, &c->StoneQty};
    const char* names[] = {"CementQty", "NailsQty", "GlassQty", "BricksQty", "StoneQty"};
    for (std::size_t i = 0; i < showroom::kMaterials.size(); ++i) {
        const auto item = hub ? hub->GetWarehouseItem_SO_ByItemType(showroom::kMaterials[i].key) : nullptr;
        *rows[i] = skin::labelledRow(c->PriceContainer, names[i], item ? item->ItemName : names[i]).value;
    }
    skin::Row money = skin::labelledRow(c->PriceContainer, "MoneyPrice", "");
    if (money.caption)
        ui::Builder::on(&money.caption->gameObject()).with(Localised("price_label"));
    c->MoneyPrice = money.value;
    c->BuyButton = skin::primaryButton(f.content, "BuyButton", "", [c] { c->OnClickBuy(); })
                       .place(Align::LowerCenter, 420, 110)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    return c;
}

void PopupController_BuyShowroom::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyShowroom, &PopupController_BuyShowroom::build);
}

void PopupController_BuyShowroom::Open(Callback callback) {
    _callback = std::move(callback);
    SetupPriceUI();
}

void PopupController_BuyShowroom::SetupPriceUI() {
    ui::Label* const rows[] = {CementQty, NailsQty, GlassQty, BricksQty, StoneQty};
    BuyButton->setInteractable(
        showroom::kBuildingPrice.Show(DataManager::instance(), rows, MoneyPrice, "BuyShowroom"));
}

void PopupController_BuyShowroom::OnClickBuy() {
    // A copy: the purchase closes this popup while the callback runs.
    if (auto callback = _callback)
        callback(ShowRoomController::ShowroomAction::BuyShowroom, showroom::kPrice);
}

void PopupController_BuyShowroom::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyShowroom(PopupController_BuyShowroom::Callback callback) {
    return OpenPopup<PopupController_BuyShowroom>(
        "OpenBuyShowroom", PopupType::BuyShowroom,
        [&](PopupController_BuyShowroom& p) { p.Open(std::move(callback)); });
}

} // namespace rm

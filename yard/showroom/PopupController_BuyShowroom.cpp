/*
 * Builds the popup that offers the showroom for sale, draws its price when opened and passes the
 * press on. Open stores the callback that OnClickBuy later calls, so a press before the first Open
 * does nothing. Nothing is paid or built here; that is left to whoever gave the callback.
 */
#include "yard/showroom/PopupController_BuyShowroom.h"

#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"

#include <utility>

namespace rm {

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
    // A row carries a name and the field to fill, but no material, so the order has to stay that
    // of showroom::kMaterials: the second row, NailsQty, stands against the 500 nails.
    const PurchasePanel::Row rows[] = {{"CementQty", &c->CementQty},
                                       {"NailsQty", &c->NailsQty},
                                       {"GlassQty", &c->GlassQty},
                                       {"BricksQty", &c->BricksQty},
                                       {"StoneQty", &c->StoneQty}};
    c->price_ = PurchasePanel::build(f.content, showroom::kBuildingPrice, rows);
    c->PriceContainer = c->price_.container;
    c->MoneyPrice = c->price_.money;
    c->BuyButton = c->price_.buy = PurchasePanel::buildBuyButton(f.content, [c] { c->OnClickBuy(); });
    return c;
}

void PopupController_BuyShowroom::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyShowroom, &PopupController_BuyShowroom::build);
}

// Each opening replaces the callback of the one before and draws the price again, so the amounts
// held are not those of an earlier opening.
void PopupController_BuyShowroom::Open(Callback callback) {
    _callback = std::move(callback);
    SetupPriceUI();
}

void PopupController_BuyShowroom::SetupPriceUI() {
    price_.Show(DataManager::instance(), "BuyShowroom");
}

// The callback gets the dollars alone, 120000; the materials are not passed, so its receiver has
// to take them from the price itself.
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

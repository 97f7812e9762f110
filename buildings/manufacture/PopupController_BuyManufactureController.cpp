/*
 * Builds the purchase popup, draws the price on opening and hands a press of the buy button to
 * whoever opened it. It changes no game state itself: the callback given to Open does the buying,
 * and in the factory controller's case also closes the popup.
 */
#include "buildings/manufacture/PopupController_BuyManufactureController.h"

#include "buildings/manufacture/ManufactureActions.h"
#include "buildings/shared/PurchasePanel.h"
#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"

#include <utility>

namespace rm {

PopupController_BuyManufactureController*
PopupController_BuyManufactureController::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyManufactureController>(
        parent, "PopupBuyManufactureFactory", skin::FrameStyle::sized(1100, 800));
    // Without the component there is nothing to fill in, so the caller gets null.
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("manufacture_factory"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("manufacture_factory"));
    }
    // The rows stand in the order of kMaterials: nails, glass, bricks, plastic. Each passes the
    // address of the label field it belongs to, so keep both lists in step.
    const PurchasePanel::Row rows[] = {{"NailsQty", &c->NailsQty},
                                       {"GlassQty", &c->GlassQty},
                                       {"BricksQty", &c->BricksQty},
                                       {"PlasticQty", &c->PlasticQty}};
    c->price_ = PurchasePanel::build(f.content, manufacture::kBuildingPrice, rows);
    c->MoneyPrice = c->price_.money;
    c->BuyButton = c->price_.buy = PurchasePanel::buildBuyButton(f.content, [c] { c->OnClickBuy(); });
    return c;
}

void PopupController_BuyManufactureController::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyManufactureFactory, &PopupController_BuyManufactureController::build);
}

// Each opening replaces the previous callback and draws the price afresh, so the stock shown is
// not left over from an earlier opening.
void PopupController_BuyManufactureController::Open(std::function<void()> callback) {
    callback_ = std::move(callback);
    SetupPriceUI();
}

void PopupController_BuyManufactureController::SetupPriceUI() {
    price_.Show(DataManager::instance(), "BuyManufactureFactory");
}

void PopupController_BuyManufactureController::OnClickBuy() {
    // Runs a copy, because the callback may close this popup or open it again, which would replace
    // callback_ while it is still running.
    if (auto callback = callback_)
        callback();
}

void PopupController_BuyManufactureController::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyManufactureFactory(std::function<void()> callback) {
    // The lambda refers to this function's own parameter and moves from it, so it has to run
    // before the function returns and only once.
    return OpenPopup<PopupController_BuyManufactureController>(
        "OpenBuyManufactureFactory", PopupType::BuyManufactureFactory,
        [&](PopupController_BuyManufactureController& p) { p.Open(std::move(callback)); });
}

} // namespace rm

/*
 * Shows the institute's price, in money and five materials, and passes the player's decision on.
 * No payment is taken here: the buy button sends BuyInstitute to the callback, and the purchase is
 * left to whoever supplied it. build lays out the frame and the price panel, and Open must follow,
 * because it stores the callback and fills in the prices.
 */
#include "yard/institute/PopupController_BuyRepairInstitute.h"

#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

using ui::Align;

PopupController_BuyRepairInstitute* PopupController_BuyRepairInstitute::build(GameObject* parent,
                                                                              std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyRepairInstitute>(parent, "PopupBuyRepairInstitute",
                                                                       skin::FrameStyle::sized(1100, 880));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        // Written directly as well as through the localiser, which sets the text only when the
        // popup runs its first frame.
        f.LabelTitle->setText(Loc("repair_institute"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("repair_institute"));
    }
    // What the building is for, one or two lines over the price.
    skin::bodyLabel(f.content, "LabelAbout", "", 34)
        .place(Align::UpperCenter, 1000, 96)
        .autoSize(24) // two lines in every language (French took three at full size)
        .with(Localised("institute_buy_message"));
    // Each row pairs a name with the address of the label pointer it belongs to, so the controller
    // has to exist before the panel is built.
    const PurchasePanel::Row rows[] = {{"CementQty", &c->CementQty},
                                       {"NailsQty", &c->NailsQty},
                                       {"GlassQty", &c->GlassQty},
                                       {"BricksQty", &c->BricksQty},
                                       {"StoneQty", &c->StoneQty}};
    c->price_ = PurchasePanel::build(f.content, institute::kBuildingPrice, rows, 110);
    // These fields repeat pointers that price_ already holds, so a panel built anew would have to
    // set them again.
    c->PriceContainer = c->price_.container;
    c->MoneyPrice = c->price_.money;
    // Must come after price_ has been assigned, as that assignment replaces the whole panel, its
    // buy pointer included. The chain gives the panel and BuyButton the same button.
    c->BuyButton = c->price_.buy = PurchasePanel::buildBuyButton(f.content, [c] { c->OnClickBuy(); });
    return c;
}

void PopupController_BuyRepairInstitute::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyRepairInstitute, &PopupController_BuyRepairInstitute::build);
}

void PopupController_BuyRepairInstitute::Open(Callback callback) {
    _callback = std::move(callback);
    SetupPriceUI();
}

void PopupController_BuyRepairInstitute::SetupPriceUI() {
    // Runs on each Open rather than in build, so the panel is filled from the DataManager present
    // at that moment.
    price_.Show(DataManager::instance(), "BuyRepairInstitute");
}

// Without a callback a press does nothing, and the popup stays open until the receiver of the
// answer or the player closes it.
void PopupController_BuyRepairInstitute::OnClickBuy() {
    // A copy: the answer closes this popup and opens the institute's.
    if (auto callback = _callback)
        callback(RepairInstituteManager::RepairInstituteAction::BuyInstitute);
}

void PopupController_BuyRepairInstitute::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyRepairInstitute(PopupController_BuyRepairInstitute::Callback callback) {
    // The setup lambda refers to this function's own parameter, so it has to run before OpenPopup
    // returns.
    return OpenPopup<PopupController_BuyRepairInstitute>(
        "OpenBuyRepairInstitute", PopupType::BuyRepairInstitute,
        [&](PopupController_BuyRepairInstitute& p) { p.Open(std::move(callback)); });
}

} // namespace rm

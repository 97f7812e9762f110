/*
 * Sells the player a production building. build lays out four material icons with their labels,
 * the money price and the buy button; Open ties the popup to one building and fills in its prices.
 * A press on the button asks the building to buy itself: on success this popup closes and the
 * building's production popup opens, otherwise the prices are drawn again. The building is held by
 * a weak reference, so later methods fetch it anew and check it for null.
 */
#include "buildings/production/PopupController_BuyProduction.h"

#include "buildings/production/PopupController_Production.h"
#include "buildings/production/ProductionController.h"
#include "buildings/shared/PurchasePanel.h"
#include "core/DataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>
#include <vector>

namespace rm {

using ui::Align;

namespace {

// Opening and closing both take the type from here, so the popup closed is the one that was
// opened. Any kind other than WaterTower counts as the cement factory.
PopupType BuyType(const ProductionController& b) {
    return b.site->kind == ProductionSite::Kind::WaterTower ? PopupType::BuyWaterTower
                                                            : PopupType::BuyCementFactory;
}

} // namespace

PopupController_BuyProduction* PopupController_BuyProduction::build(GameObject* parent,
                                                                    std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyProduction>(parent, "PopupBuyProduction",
                                                                  skin::FrameStyle::sized(1200, 800));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    const char* names[] = {"NailsQty", "GlassQty", "BricksQty", "StoneQty"};
    const char* sprites[] = {"item_nail", "item_glass", "item_brick", "item_stone"};
    for (int i = 0; i < 4; ++i) {
        // Four columns 270 apart and centred on 0: x is -405, -135, 135 and 405.
        const float x = static_cast<float>(i) * 270.f - 405.f;
        ui::Builder(f.content, fmt::format("{}Icon", names[i]))
            .place(Align::MiddleCenter, 160, 160, x, 120)
            .image(sprites[i])
            .preserveAspect();
        // Kept in column order. SetupPriceUI hands these labels over beside the materials in the
        // order of site->purchase, so the two orders have to agree.
        c->MaterialLabels.push_back(skin::bodyLabel(f.content, names[i], "", 40)
                                        .place(Align::MiddleCenter, 260, 80, x, -10)
                                        .component<ui::Label>());
    }
    c->MoneyPrice = skin::bodyLabel(f.content, "MoneyPrice", "", 46)
                        .place(Align::LowerCenter, 600, 80, 0, 150)
                        .component<ui::Label>();
    c->BuyButton = skin::primaryButton(f.content, "BuyButton", "", [c] { c->OnClickBuy(); })
                       .place(Align::LowerCenter, 380, 110)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    return c;
}

void PopupController_BuyProduction::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyWaterTower, &PopupController_BuyProduction::build);
    hub.registerPopup(PopupType::BuyCementFactory, &PopupController_BuyProduction::build);
}

void PopupController_BuyProduction::Open(ProductionController& building) {
    building_ = WeakRef<ProductionController>(&building);
    if (LabelTitle)
        LabelTitle->setText(Loc(building.site->notificationTitleKey));
    SetupPriceUI();
}

void PopupController_BuyProduction::SetupPriceUI() {
    ProductionController* b = building_.get();
    DataManager* hub = DataManager::instance();
    if (!b || !hub)
        return;
    // The site's own list of what the building takes, drawn as every bought building's price.
    std::vector<BuildingMaterial> materials;
    for (const MaterialNeed& need : b->site->purchase)
        materials.push_back({need.item, need.quantity});
    PurchasePanel::Show(BuildingPrice{materials, b->site->purchaseMoney}, hub, MaterialLabels, MoneyPrice,
                        BuyButton, b->site->name.c_str());
}

void PopupController_BuyProduction::OnClickBuy() {
    ProductionController* b = building_.get();
    // When the purchase does not go through, the popup stays open and its prices are drawn again;
    // with the building gone, SetupPriceUI returns at once.
    if (!b || !b->Buy()) {
        SetupPriceUI();
        return;
    }
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(BuyType(*b));
    // Nothing after the close touches a member of this popup, which may be gone by then; b points
    // to the building, not to the popup.
    OpenProductionPopup(*b);
}

void PopupController_BuyProduction::Close() {
    if (close_)
        close_();
}

GameObject* OpenBuyProductionPopup(ProductionController& building) {
    return OpenPopup<PopupController_BuyProduction>(
        "OpenBuyProductionPopup", BuyType(building),
        [&](PopupController_BuyProduction& p) { p.Open(building); });
}

} // namespace rm

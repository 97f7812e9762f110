#include "buildings/production/PopupController_BuyProduction.h"

#include "buildings/production/PopupController_Production.h"
#include "buildings/production/ProductionController.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/persistence/DbError.h"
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
#include <utility>

namespace rm {

using ui::Align;

namespace {

constexpr const char* kRed = "#FF151E";
constexpr const char* kGreen = "#02D600";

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
        const float x = static_cast<float>(i) * 270.f - 405.f;
        ui::Builder(f.content, fmt::format("{}Icon", names[i]))
            .place(Align::MiddleCenter, 160, 160, x, 120)
            .image(sprites[i])
            .preserveAspect();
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
    bool allHeld = true;
    for (std::size_t i = 0; i < b->site->purchase.size() && i < MaterialLabels.size(); ++i) {
        const MaterialNeed& need = b->site->purchase[i];
        const auto so = hub->GetWarehouseItem_SO_ByItemType(need.item);
        int held = 0;
        try {
            if (so)
                if (const auto row = hub->GetItemFromWarehouse(so->ID))
                    held = row->ItemCount;
        } catch (const DbError& e) {
            log::error("{}: the stock could not be read: {}", b->site->name, e.what());
        }
        allHeld = allHeld && held >= need.quantity;
        if (MaterialLabels[i])
            MaterialLabels[i]->setText(
                fmt::format("<color={0}>{1}/{2}", held < need.quantity ? kRed : kGreen, need.quantity, held));
    }
    const float money = hub->company ? hub->company->Money : 0.f;
    if (MoneyPrice)
        MoneyPrice->setText(fmt::format("<sprite name=dollar><color={0}>{1}",
                                        money >= b->site->purchaseMoney ? kGreen : kRed,
                                        b->site->purchaseMoney));
    // Money is not part of this: a player short of it is shown the money prompt at the tap.
    if (BuyButton)
        BuyButton->setInteractable(allHeld);
}

void PopupController_BuyProduction::OnClickBuy() {
    ProductionController* b = building_.get();
    if (!b || !b->Buy()) {
        SetupPriceUI();
        return;
    }
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(BuyType(*b));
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

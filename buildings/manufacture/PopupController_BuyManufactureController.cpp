#include "buildings/manufacture/PopupController_BuyManufactureController.h"

#include "buildings/manufacture/ManufactureActions.h"
#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <cstddef>
#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;

PopupController_BuyManufactureController*
PopupController_BuyManufactureController::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_BuyManufactureController>(
        parent, "PopupBuyManufactureFactory", skin::FrameStyle::sized(1100, 800));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    if (f.LabelTitle) {
        f.LabelTitle->setText(Loc("manufacture_factory"));
        ui::Builder::on(&f.LabelTitle->gameObject()).with(Localised("manufacture_factory"));
    }
    GameObject* price = ui::Builder(f.content, "PriceContainer")
                            .place(Align::UpperCenter, 900, 5 * 72 + 20, 0, -10)
                            .vertical(4)
                            .get();
    DataManager* hub = DataManager::instance();
    ui::Label** rows[] = {&c->NailsQty, &c->GlassQty, &c->BricksQty, &c->PlasticQty};
    const char* names[] = {"NailsQty", "GlassQty", "BricksQty", "PlasticQty"};
    for (std::size_t i = 0; i < manufacture::kMaterials.size(); ++i) {
        const auto item = hub ? hub->GetWarehouseItem_SO_ByItemType(manufacture::kMaterials[i].key) : nullptr;
        *rows[i] = skin::labelledRow(price, names[i], item ? item->ItemName : names[i]).value;
    }
    skin::Row money = skin::labelledRow(price, "MoneyPrice", "");
    if (money.caption)
        ui::Builder::on(&money.caption->gameObject()).with(Localised("price_label"));
    c->MoneyPrice = money.value;
    c->BuyButton = skin::primaryButton(f.content, "BuyButton", "", [c] { c->OnClickBuy(); })
                       .place(Align::LowerCenter, 420, 110)
                       .with(Localised("buy"))
                       .component<ui::Button>();
    return c;
}

void PopupController_BuyManufactureController::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyManufactureFactory, &PopupController_BuyManufactureController::build);
}

void PopupController_BuyManufactureController::Open(std::function<void()> callback) {
    callback_ = std::move(callback);
    SetupPriceUI();
}

void PopupController_BuyManufactureController::SetupPriceUI() {
    ui::Label* const rows[] = {NailsQty, GlassQty, BricksQty, PlasticQty};
    const bool allHeld =
        manufacture::kBuildingPrice.Show(DataManager::instance(), rows, MoneyPrice, "BuyManufactureFactory");
    BuyButton->setInteractable(allHeld);
}

void PopupController_BuyManufactureController::OnClickBuy() {
    if (auto callback = callback_)
        callback();
}

void PopupController_BuyManufactureController::OnClickClose() {
    if (close_)
        close_();
}

GameObject* OpenBuyManufactureFactory(std::function<void()> callback) {
    return OpenPopup<PopupController_BuyManufactureController>(
        "OpenBuyManufactureFactory", PopupType::BuyManufactureFactory,
        [&](PopupController_BuyManufactureController& p) { p.Open(std::move(callback)); });
}

} // namespace rm

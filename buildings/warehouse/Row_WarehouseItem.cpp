#include "buildings/warehouse/Row_WarehouseItem.h"

#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"

#include <string>
#include <utility>

namespace rm {

using ui::Align;

Row_WarehouseItem* Row_WarehouseItem::build(GameObject* parent, int itemId) {
    // The row's face is a button itself, so a press anywhere on it sells, as the inner
    // button does.
    ui::Builder face = ui::Builder(parent, "Row_WarehouseItem" + std::to_string(itemId));
    face.layout(-1, 120).panel(skin::kSteelLight, 14).button();
    GameObject* row = face.get();
    if (!row)
        return nullptr;
    auto* r = row->addComponent<Row_WarehouseItem>();
    r->BuySellButton = face.component<ui::Button>();
    r->BuySellButton->onClick.add([r] { r->OnClickSell(); });
    r->ItemImage = ui::Builder(row, "ItemImage")
                       .place(Align::MiddleLeft, 100, 100, 20, 0)
                       .image()
                       .preserveAspect()
                       .raycast(false)
                       .component<ui::Image>();
    r->ItemTitle = skin::bodyLabel(row, "ItemTitle", "", 38, Align::MiddleLeft)
                       .place(Align::MiddleLeft, 620, 100, 140, 0)
                       .component<ui::Label>();
    r->ItemQuantity = skin::bodyLabel(row, "ItemQuantity", "", 40, Align::MiddleRight)
                          .place(Align::MiddleRight, 180, 100, -300, 0)
                          .component<ui::Label>();
    r->BuySellButtonInner = skin::primaryButton(row, "BuySellButtonInner", "", [r] { r->OnClickSell(); })
                                .place(Align::MiddleRight, 240, 92, -20, 0)
                                .with(Localised("sell"))
                                .component<ui::Button>();
    return r;
}

void Row_WarehouseItem::Set(std::shared_ptr<WarehouseItemModel> model,
                            std::function<void(Row_WarehouseItem&)> onSell) {
    warehouseItemModel = std::move(model);
    onSell_ = std::move(onSell);
    if (!warehouseItemModel)
        return;
    ItemQuantity->setText(std::to_string(warehouseItemModel->ItemCount));
    if (const auto& so = warehouseItemModel->warehouseItem_SO) {
        ItemTitle->setText(so->ItemName);
        ItemImage->setSprite(so->ItemSprite);
    } else {
        // A save can name an item the catalogue no longer has: show its number rather than a
        // blank row, so the player can still sell it off.
        log::warn("Warehouse: item {} has no catalogue entry", warehouseItemModel->ItemID);
        ItemTitle->setText("#" + std::to_string(warehouseItemModel->ItemID));
    }
    ItemImage->preserveAspect = true;
}

void Row_WarehouseItem::OnClickSell() {
    if (onSell_)
        onSell_(*this);
}

} // namespace rm

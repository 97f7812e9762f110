#include "buildings/warehouse/Row_WarehouseItem.h"

#include "buildings/warehouse/ItemRowFace.h"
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
    if (r->BuySellButton)
        r->BuySellButton->onClick.add([r] { r->OnClickSell(); });
    const ItemRowFace widgets = ItemRowFace::build(row, 620);
    r->ItemImage = widgets.ItemImage;
    r->ItemTitle = widgets.ItemTitle;
    r->ItemQuantity = widgets.ItemQuantity;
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
    ItemRowFace{ItemImage, ItemTitle, ItemQuantity}.Show(warehouseItemModel->warehouseItem_SO.get(),
                                                         warehouseItemModel->ItemID,
                                                         warehouseItemModel->ItemCount);
}

void Row_WarehouseItem::OnClickSell() {
    if (onSell_)
        onSell_(*this);
}

} // namespace rm

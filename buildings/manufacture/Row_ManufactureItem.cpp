/*
 * Builds a list row and fills it from a stock record. build wires both the row's face and its
 * inner button to OnClickSelect; Set then stores the record and the handler, and whether there is
 * a handler decides if the row can be chosen.
 */
#include "buildings/manufacture/Row_ManufactureItem.h"

#include "buildings/warehouse/ItemRowFace.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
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

Row_ManufactureItem* Row_ManufactureItem::build(GameObject* parent, int itemId) {
    ui::Builder face = ui::Builder(parent, "Row_ManufactureItem" + std::to_string(itemId));
    face.layout(-1, 120).panel(skin::kSteelLight, 14).button();
    GameObject* row = face.get();
    if (!row)
        return nullptr;
    auto* r = row->addComponent<Row_ManufactureItem>();
    r->RowButton = face.component<ui::Button>();
    r->RowButton->onClick.add([r] { r->OnClickSelect(); });
    const ItemRowFace widgets = ItemRowFace::build(row, 620);
    r->ItemImage = widgets.ItemImage;
    r->ItemTitle = widgets.ItemTitle;
    r->ItemQuantity = widgets.ItemQuantity;
    r->SelectButton = skin::primaryButton(row, "SelectButton", "", [r] { r->OnClickSelect(); })
                          .place(Align::MiddleRight, 240, 92, -20, 0)
                          .with(Localised("manufacture_select"))
                          .component<ui::Button>();
    return r;
}

void Row_ManufactureItem::Set(std::shared_ptr<WarehouseItemModel> model,
                              std::function<void(Row_ManufactureItem&)> onSelect) {
    warehouseItemModel = std::move(model);
    onSelect_ = std::move(onSelect);
    // Both buttons are written on every call, in either direction, so a row that was inert becomes
    // selectable again when it is set with a handler.
    const bool selectable = static_cast<bool>(onSelect_);
    if (SelectButton)
        SelectButton->gameObject().setActive(selectable);
    if (RowButton)
        RowButton->setInteractable(selectable);
    // A null record still updates the buttons above but leaves the picture and texts as they were.
    if (!warehouseItemModel)
        return;
    ItemRowFace{ItemImage, ItemTitle, ItemQuantity}.Show(warehouseItemModel->warehouseItem_SO.get(),
                                                         warehouseItemModel->ItemID,
                                                         warehouseItemModel->ItemCount);
}

void Row_ManufactureItem::OnClickSelect() {
    // Runs a copy, so the function stays alive if the handler sets this row again or destroys it.
    if (auto select = onSelect_)
        select(*this);
}

} // namespace rm

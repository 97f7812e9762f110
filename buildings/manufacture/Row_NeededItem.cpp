/*
 * Builds an ingredient row whose whole face is a button and fills it from a stock record and the
 * quantity needed. A click passes the row itself to the handler given to Set, which can read the
 * ingredient from warehouseItemModel.
 */
#include "buildings/manufacture/Row_NeededItem.h"

#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

Row_NeededItem* Row_NeededItem::build(GameObject* parent, int itemId) {
    ui::Builder face = ui::Builder(parent, "Row_NeededItem" + std::to_string(itemId));
    face.layout(-1, 96).panel(skin::kSteelLight, 12).button();
    GameObject* row = face.get();
    if (!row)
        return nullptr;
    auto* r = row->addComponent<Row_NeededItem>();
    r->Button = face.component<ui::Button>();
    r->Button->onClick.add([r] { r->OnClick(); });
    r->ItemImage = ui::Builder(row, "ItemImage")
                       .place(Align::MiddleLeft, 80, 80, 12, 0)
                       .image()
                       .preserveAspect()
                       .raycast(false)
                       .component<ui::Image>();
    r->Title = skin::bodyLabel(row, "Title", "", 34, Align::MiddleLeft)
                   .place(Align::MiddleLeft, 300, 90, 104, 0)
                   .component<ui::Label>();
    r->Qty = skin::bodyLabel(row, "Qty", "", 36, Align::MiddleRight)
                 .place(Align::MiddleRight, 160, 90, -16, 0)
                 .component<ui::Label>();
    return r;
}

void Row_NeededItem::Set(std::shared_ptr<WarehouseItemModel> model, int needed,
                         std::function<void(Row_NeededItem&)> onClick) {
    warehouseItemModel = std::move(model);
    onClick_ = std::move(onClick);
    if (!warehouseItemModel)
        return;
    // Without a catalogue entry the name and picture stay as they were, but the quantities below
    // are still written.
    if (const auto& item = warehouseItemModel->warehouseItem_SO) {
        Title->setText(item->ItemName);
        ItemImage->setSprite(item->ItemSprite);
        ItemImage->preserveAspect = true;
    }
    const int held = warehouseItemModel->ItemCount;
    // The needed amount comes first: 5 needed with 3 held gives 5/3 in the short colour, while 5
    // held gives 5/5 in the other, as an equal count is enough.
    Qty->setText(fmt::format("<color={0}>{1}/{2}", held < needed ? "#FF151E" : "#02D600", needed, held));
}

void Row_NeededItem::OnClick() {
    // The popup's handler clears the ingredient rows, this one included, so a copy runs rather
    // than the member that goes with the row.
    if (auto click = onClick_)
        click(*this);
}

} // namespace rm

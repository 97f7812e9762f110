#include "buildings/warehouse/ItemRowFace.h"

#include "core/model/WarehouseItem_SO.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/skin/SkinWidgets.h"

#include <string>

namespace rm {

using ui::Align;

ItemRowFace ItemRowFace::build(GameObject* row, float titleWidth) {
    ItemRowFace f;
    f.ItemImage = ui::Builder(row, "ItemImage")
                      .place(Align::MiddleLeft, 100, 100, 20, 0)
                      .image()
                      .preserveAspect()
                      .raycast(false)
                      .component<ui::Image>();
    f.ItemTitle = skin::bodyLabel(row, "ItemTitle", "", 38, Align::MiddleLeft)
                      .place(Align::MiddleLeft, titleWidth, 100, 140, 0)
                      .component<ui::Label>();
    f.ItemQuantity = skin::bodyLabel(row, "ItemQuantity", "", 40, Align::MiddleRight)
                         .place(Align::MiddleRight, 160, 100, -300, 0)
                         .component<ui::Label>();
    return f;
}

void ItemRowFace::Show(const WarehouseItem_SO* item, int itemId, int count) const {
    if (!ItemImage || !ItemTitle || !ItemQuantity)
        return;
    ItemQuantity->setText(std::to_string(count));
    if (item) {
        ItemTitle->setText(item->ItemName);
        ItemImage->setSprite(item->ItemSprite);
    } else {
        log::warn("Item {} has no catalogue entry; its row shows its number", itemId);
        ItemTitle->setText("#" + std::to_string(itemId));
        ItemImage->setSprite({});
    }
    ItemImage->preserveAspect = true;
}

} // namespace rm

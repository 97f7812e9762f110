#include "yard/founditems/Row_ReceivedItem.h"

#include "core/model/Vehicle_Warehouse_Item.h"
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

Row_ReceivedItem* Row_ReceivedItem::build(GameObject* parent, int foundId) {
    ui::Builder face = ui::Builder(parent, "Row_ReceivedItem" + std::to_string(foundId));
    face.layout(-1, 120).panel(skin::kSteelLight, 14);
    GameObject* row = face.get();
    if (!row)
        return nullptr;
    auto* r = row->addComponent<Row_ReceivedItem>();
    r->ItemImage = ui::Builder(row, "ItemImage")
                       .place(Align::MiddleLeft, 100, 100, 20, 0)
                       .image()
                       .preserveAspect()
                       .raycast(false)
                       .component<ui::Image>();
    r->ItemTitle = skin::bodyLabel(row, "ItemTitle", "", 38, Align::MiddleLeft)
                       .place(Align::MiddleLeft, 520, 100, 140, 0)
                       .component<ui::Label>();
    r->ItemQuantity = skin::bodyLabel(row, "ItemQuantity", "", 40, Align::MiddleRight)
                          .place(Align::MiddleRight, 140, 100, -300, 0)
                          .component<ui::Label>();
    r->CollectButton = skin::primaryButton(row, "CollectButton", "",
                                           [r] {
                                               if (r->onCollect_)
                                                   r->onCollect_(*r);
                                           })
                           .place(Align::MiddleRight, 260, 92, -20, 0)
                           .with(Localised("collect"))
                           .component<ui::Button>();
    return r;
}

void Row_ReceivedItem::Set(std::shared_ptr<Vehicle_Warehouse_Item> foundItem,
                           std::function<void(Row_ReceivedItem&)> onCollect) {
    item = std::move(foundItem);
    onCollect_ = std::move(onCollect);
    if (!item)
        return;
    ItemQuantity->setText(std::to_string(item->ItemCount));
    if (item->warehouseItem_SO) {
        ItemTitle->setText(item->warehouseItem_SO->ItemName);
        ItemImage->setSprite(item->warehouseItem_SO->ItemSprite);
    } else {
        ItemTitle->setText("#" + std::to_string(item->ItemID));
    }
    ItemImage->preserveAspect = true;
}

} // namespace rm

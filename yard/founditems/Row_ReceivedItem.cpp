#include "yard/founditems/Row_ReceivedItem.h"

#include "buildings/warehouse/ItemRowFace.h"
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
    const ItemRowFace widgets = ItemRowFace::build(row, 520);
    r->ItemImage = widgets.ItemImage;
    r->ItemTitle = widgets.ItemTitle;
    r->ItemQuantity = widgets.ItemQuantity;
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
    ItemRowFace{ItemImage, ItemTitle, ItemQuantity}.Show(item->warehouseItem_SO.get(), item->ItemID,
                                                         item->ItemCount);
}

} // namespace rm

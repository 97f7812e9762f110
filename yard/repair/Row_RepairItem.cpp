#include "yard/repair/Row_RepairItem.h"

#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

Row_RepairItem* Row_RepairItem::build(GameObject* parent) {
    ui::Builder row = ui::Builder(parent, "ItemPrefab").size(262, 84).layout(262, 84).image();
    if (!row.get())
        return nullptr;
    skin::SkinSprites::apply(*row.component<ui::Image>(), "ui_list_row", skin::kSteelLight, 10);
    auto* r = row.get()->addComponent<Row_RepairItem>();
    GameObject* o = row.get();
    r->image = ui::Builder(o, "image")
                   .place(Align::MiddleLeft, 64, 64, 8, 0)
                   .image()
                   .preserveAspect()
                   .raycast(false)
                   .component<ui::Image>();
    r->amount = skin::bodyLabel(o, "amount", "", 28, Align::MiddleLeft)
                    .place(Align::MiddleLeft, 96, 64, 76, 0)
                    .wrap(false)
                    .autoSize(18)
                    .component<ui::Label>();
    r->button = skin::secondaryButton(o, "button", "",
                                      [r] {
                                          if (r->onMake_)
                                              r->onMake_();
                                      })
                    .place(Align::MiddleRight, 84, 64, -6, 0)
                    .with(Localised("repair_make"))
                    .component<ui::Button>();
    return r;
}

std::string Row_RepairItem::AmountText(int needed, int held) {
    return fmt::format("<color={0}>{1}/{2}", held < needed ? kShort : kCovered, needed, held);
}

void Row_RepairItem::SetData(std::shared_ptr<WarehouseItemModel> item, int needed,
                             std::function<void()> onMake) {
    wim = std::move(item);
    onMake_ = std::move(onMake);
    const int held = wim ? wim->ItemCount : 0;
    const std::string sprite =
        wim && wim->warehouseItem_SO ? wim->warehouseItem_SO->ItemSprite : std::string();
    image->gameObject().setActive(!sprite.empty());
    image->setSprite(sprite);
    amount->setText(AmountText(needed, held));
}

} // namespace rm

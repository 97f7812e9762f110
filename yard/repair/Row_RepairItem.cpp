/*
 * Draws one material of a repair and passes its button's click on. Build makes the widgets once,
 * with no picture, count or action yet; SetData fills them in and can be called again on the same
 * row. The click goes through onMake_, so the row itself knows nothing of the factory.
 */
#include "yard/repair/Row_RepairItem.h"

#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/Palette.h"
#include "ui/skin/SkinSprites.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <string>
#include <utility>

namespace rm {

using ui::Align;

namespace {
// Fits the row's width of 262: the count runs from 74 to 74 + 70 = 144, which is where the button
// starts, at 262 - 6 - 112.
constexpr float kMakeWidth = 112;
} // namespace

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
    // The count takes what the make button leaves: that button is as wide as its longest word
    // needs (French, Swedish and Russian) at the smallest size a caption may shrink to.
    r->amount = skin::bodyLabel(o, "amount", "", 28, Align::MiddleLeft)
                    .place(Align::MiddleLeft, 70, 64, 74, 0)
                    .wrap(false)
                    .autoSize(20)
                    .component<ui::Label>();
    r->button = skin::secondaryButton(o, "button", "",
                                      [r] {
                                          // Read at press time, so the latest SetData decides what
                                          // happens; before the first one the function is empty,
                                          // and calling it would throw.
                                          if (r->onMake_)
                                              r->onMake_();
                                      })
                    .place(Align::MiddleRight, kMakeWidth, 64, -6, 0)
                    .with(Localised("repair_make"))
                    .component<ui::Button>();
    if (GameObject* caption = r->button->gameObject().find("Label")) {
        ui::Builder::on(caption).fontSize(26).autoSize(20);
        if (auto* rect = caption->getComponent<ui::RectTransform>())
            rect->stretch(4, 0, 4, 6);
    }
    return r;
}

// Equal counts are covered: 15 held of 15 needed gives 15/15 in kCovered. The colour tag is left
// open because nothing follows the counts.
std::string Row_RepairItem::AmountText(int needed, int held) {
    return fmt::format("<color={0}>{1}/{2}", held < needed ? kShort : kCovered, needed, held);
}

void Row_RepairItem::SetData(std::shared_ptr<WarehouseItemModel> item, int needed,
                             std::function<void()> onMake) {
    wim = std::move(item);
    onMake_ = std::move(onMake);
    // A null item counts as 0 held. Without an item or its catalogue entry the sprite name is
    // empty, which switches the picture off.
    const int held = wim ? wim->ItemCount : 0;
    const std::string sprite =
        wim && wim->warehouseItem_SO ? wim->warehouseItem_SO->ItemSprite : std::string();
    image->gameObject().setActive(!sprite.empty());
    image->setSprite(sprite);
    amount->setText(AmountText(needed, held));
}

} // namespace rm

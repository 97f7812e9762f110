/*
 * Builds the price list of a purchase popup once and redraws its numbers whenever the popup asks.
 * The build step creates the captions and empty value labels and remembers the price; the member
 * Show later hands these to the static Show, which lets BuildingPrice colour the texts and then
 * locks or frees the button. The static form also serves a popup that keeps its own labels and
 * button.
 */
#include "buildings/shared/PurchasePanel.h"

#include "core/DataManager.h"
#include "core/model/WarehouseItem_SO.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/SkinWidgets.h"

#include <cstddef>
#include <utility>

namespace rm {

using ui::Align;

namespace {
// Each row of the list (a material or the dollars) and the gap under it.
constexpr int kRowPitch = 72 + 4;
} // namespace

PurchasePanel PurchasePanel::build(GameObject* content, const BuildingPrice& price, std::span<const Row> rows,
                                   float top) {
    PurchasePanel panel;
    // This copies only a span, so the array of materials behind the price must outlive the panel.
    panel.price_ = price;
    // One line more than the materials, for the dollars: five materials give 6 * 76 = 456 units of
    // height.
    const int lines = static_cast<int>(price.materials.size()) + 1;
    panel.container = ui::Builder(content, "PriceContainer")
                          .place(Align::UpperCenter, 900, static_cast<float>(lines * kRowPitch), 0, -top)
                          .vertical(4)
                          .get();
    DataManager* hub = DataManager::instance();
    // Stops at the shorter of the two lists; a material beyond `rows` gets no label here, yet Show
    // still counts it.
    for (std::size_t i = 0; i < price.materials.size() && i < rows.size(); ++i) {
        const auto item = hub ? hub->GetWarehouseItem_SO_ByItemType(price.materials[i].key) : nullptr;
        // Without a hub or a catalogue item the object's name stands in as the caption.
        ui::Label* value =
            skin::labelledRow(panel.container, rows[i].name, item ? item->ItemName : rows[i].name).value;
        // Writes through to the popup's own field, so that field and `materials` point at the same
        // label.
        if (rows[i].label)
            *rows[i].label = value;
        panel.materials.push_back(value);
    }
    skin::Row dollars = skin::labelledRow(panel.container, "MoneyPrice", "");
    if (dollars.caption)
        ui::Builder::on(&dollars.caption->gameObject()).with(Localised("price_label"));
    panel.money = dollars.value;
    return panel;
}

ui::Button* PurchasePanel::buildBuyButton(GameObject* content, std::function<void()> onClick) {
    return skin::primaryButton(content, "BuyButton", "", std::move(onClick))
        .place(Align::LowerCenter, 420, 110)
        .with(Localised("buy"))
        .component<ui::Button>();
}

bool PurchasePanel::Show(const BuildingPrice& price, DataManager* hub, std::span<ui::Label* const> materials,
                         ui::Label* money, ui::Button* buy, const char* who) {
    const bool allHeld = price.Show(hub, materials, money, who);
    // Only the materials decide this; the button stays pressable when the dollars are short.
    if (buy)
        buy->setInteractable(allHeld);
    return allHeld;
}

bool PurchasePanel::Show(DataManager* hub, const char* who) const {
    return Show(price_, hub, materials, money, buy, who);
}

} // namespace rm

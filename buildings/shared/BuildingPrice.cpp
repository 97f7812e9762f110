/*
 * Turns a list of material kinds and a dollar amount into either a cost for the action runner or
 * coloured label texts. Both paths first translate a material's kind into a catalogue item, whose
 * ID then goes into the cost or finds the warehouse row. Check refuses the whole price on an
 * unknown kind, while Show carries on and counts that material as not held.
 */
#include "buildings/shared/BuildingPrice.h"

#include "core/DataManager.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbError.h"
#include "engine/core/Log.h"
#include "engine/ui/Label.h"

#include <cstddef>
#include <fmt/format.h>

namespace rm {

namespace {
constexpr const char* kRed = "#FF151E";
constexpr const char* kGreen = "#02D600";
} // namespace

ActionCheck BuildingPrice::Check(const DataManager& hub) const {
    ActionCost cost;
    // A float holds whole dollars exactly up to 16,777,216; a higher price could be rounded here
    // and in the balance test of Show.
    cost.money = static_cast<float>(dollars);
    for (const BuildingMaterial& m : materials) {
        const auto item = hub.GetWarehouseItem_SO_ByItemType(m.key);
        // One unknown kind refuses everything, since leaving it out would let the building be
        // bought without that material.
        if (!item)
            return ActionCheck::Invalid(
                fmt::format("the catalogue has no item of kind {}", static_cast<int>(m.key)));
        cost.items.emplace_back(item->ID, m.quantity);
    }
    return ActionCheck::Costs(std::move(cost));
}

bool BuildingPrice::Show(DataManager* hub, std::span<ui::Label* const> rows, ui::Label* money,
                         const char* who) const {
    bool allHeld = hub != nullptr;
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const BuildingMaterial& m = materials[i];
        int held = 0;
        if (hub) {
            // Caught per material, so a failed read leaves this one at 0 held and the remaining
            // rows are still drawn.
            try {
                const auto item = hub->GetWarehouseItem_SO_ByItemType(m.key);
                const auto row = item ? hub->GetItemFromWarehouse(item->ID) : nullptr;
                held = row ? row->ItemCount : 0;
            } catch (const DbError& e) {
                log::error("{}: the stock could not be read: {}", who, e.what());
            }
        }
        // Counted before the row is looked at, so a material without a label still holds the
        // purchase back.
        allHeld = allHeld && held >= m.quantity;
        if (i < rows.size() && rows[i])
            rows[i]->setText(
                fmt::format("<color={0}>{1}/{2}", held < m.quantity ? kRed : kGreen, m.quantity, held));
    }
    const bool enough = hub && hub->company && hub->company->Money >= static_cast<float>(dollars);
    if (money)
        money->setText(fmt::format("<sprite name=dollar><color={0}>{1}", enough ? kGreen : kRed, dollars));
    return allHeld;
}

} // namespace rm

#pragma once
// The price of a building bought once with building materials from the warehouse and dollars
// (the solar panels, the manufacture factory): the cost the action runner holds against the
// stock and the money, and the price drawn in the purchase popup, each material as "needed/held"
// in green or red and the dollars coloured by the balance.
#include "core/actions/GameAction.h"
#include "core/model/WarehouseItemsEnum.h"

#include <span>
#include <utility>
#include <vector>

namespace rm::ui {
class Label;
}

namespace rm {

class DataManager;

struct BuildingMaterial {
    WarehouseItemsEnum key;
    int quantity;
};

struct BuildingPrice {
    std::span<const BuildingMaterial> materials;
    int dollars = 0;

    // The runner's cost: the dollars and each material by its catalogue id; Invalid when the
    // catalogue has no item of one of the kinds.
    ActionCheck Check(const DataManager& hub) const;
    // Draws each material into its row (in order; a null row is skipped) and the dollars into
    // `money`; true when every material is held in full. Whether the money suffices is the
    // purchase's own test: here it only gives the colour. `who` names the popup in a log line.
    bool Show(DataManager* hub, std::span<ui::Label* const> rows, ui::Label* money, const char* who) const;
};

} // namespace rm

#pragma once
// The face every list row of an item shares (the warehouse's stock, the items found in a
// vehicle): the item's picture on the left, its name, and its count towards the right, where
// the row's own button sits beside it.
#include "core/Forward.h"
#include "engine/scene/Forward.h"

namespace rm::ui {
class Image;
class Label;
} // namespace rm::ui

namespace rm {

struct ItemRowFace {
    ui::Image* ItemImage = nullptr;
    ui::Label* ItemTitle = nullptr;
    ui::Label* ItemQuantity = nullptr;

    // The three widgets under `row` (120 high); the name takes `titleWidth`.
    static ItemRowFace build(GameObject* row, float titleWidth);
    // The entry's name and picture with the count; without an entry (a save naming an item
    // the catalogue no longer has) the item's number stands in for the name, so the row is
    // never blank.
    void Show(const WarehouseItem_SO* item, int itemId, int count) const;
};

} // namespace rm

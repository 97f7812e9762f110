#pragma once
// One ingredient in the manufacture factory's recipe detail: its picture, its name and the
// quantity the recipe needs against the count held, red while short. The row is a button that
// opens that ingredient's own recipe.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

struct WarehouseItemModel;

class Row_NeededItem : public Component {
  public:
    static Row_NeededItem* build(GameObject* parent, int itemId);

    std::shared_ptr<WarehouseItemModel> warehouseItemModel;
    ui::Image* ItemImage = nullptr;
    ui::Label* Title = nullptr;
    ui::Label* Qty = nullptr;
    ui::Button* Button = nullptr;

    // Shows the ingredient: `needed` against the count held.
    void Set(std::shared_ptr<WarehouseItemModel> model, int needed,
             std::function<void(Row_NeededItem&)> onClick);
    void OnClick();

  private:
    std::function<void(Row_NeededItem&)> onClick_;
};

} // namespace rm

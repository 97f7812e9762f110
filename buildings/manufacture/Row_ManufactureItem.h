#pragma once
// One row of the manufacture factory's item list: the item's picture, name and the count held,
// as the warehouse shows its stock, and a button that opens the item's recipe.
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

class Row_ManufactureItem : public Component {
  public:
    // A new row under `parent` (the list's content), named after the item's id.
    static Row_ManufactureItem* build(GameObject* parent, int itemId);

    std::shared_ptr<WarehouseItemModel> warehouseItemModel;
    ui::Image* ItemImage = nullptr;
    ui::Label* ItemTitle = nullptr;
    ui::Label* ItemQuantity = nullptr;
    ui::Button* RowButton = nullptr;
    ui::Button* SelectButton = nullptr;

    // Shows the record; `onSelect` empty hides the inner button and leaves the row inert.
    void Set(std::shared_ptr<WarehouseItemModel> model, std::function<void(Row_ManufactureItem&)> onSelect);
    void OnClickSelect();

  private:
    std::function<void(Row_ManufactureItem&)> onSelect_;
};

} // namespace rm

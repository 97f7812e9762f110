#pragma once
// One stock row of the warehouse popup: the item's picture, name and count, and the two
// buttons (the row's face and its inner button) that both sell it through the market.
#include "core/Forward.h"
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

class Row_WarehouseItem : public Component {
  public:
    // A new row under `parent` (the list's content), named after the item's id.
    static Row_WarehouseItem* build(GameObject* parent, int itemId);

    std::shared_ptr<WarehouseItemModel> warehouseItemModel;
    ui::Image* ItemImage = nullptr;
    ui::Label* ItemQuantity = nullptr;
    ui::Label* ItemTitle = nullptr;
    ui::Button* BuySellButton = nullptr;
    ui::Button* BuySellButtonInner = nullptr;

    // Shows the record and sends both buttons to `onSell`.
    void Set(std::shared_ptr<WarehouseItemModel> model, std::function<void(Row_WarehouseItem&)> onSell);
    void OnClickSell();

  private:
    std::function<void(Row_WarehouseItem&)> onSell_;
};

} // namespace rm

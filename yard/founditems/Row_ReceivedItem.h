#pragma once
// One found item in the found-items popup: its picture, name and count, and the button that
// collects it into the warehouse.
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

class Row_ReceivedItem : public Component {
  public:
    // A new row under `parent` (the list's content), named after the found row's id.
    static Row_ReceivedItem* build(GameObject* parent, int foundId);

    std::shared_ptr<Vehicle_Warehouse_Item> item;
    ui::Button* CollectButton = nullptr;
    ui::Label* ItemQuantity = nullptr;
    ui::Label* ItemTitle = nullptr;
    ui::Image* ItemImage = nullptr;

    // Shows the item and sends the collect button to `onCollect`.
    void Set(std::shared_ptr<Vehicle_Warehouse_Item> foundItem,
             std::function<void(Row_ReceivedItem&)> onCollect);

  private:
    std::function<void(Row_ReceivedItem&)> onCollect_;
};

} // namespace rm

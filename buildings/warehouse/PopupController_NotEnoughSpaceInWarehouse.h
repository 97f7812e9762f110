#pragma once
// The refusal of anything that would overfill the warehouse: says so and offers to open the
// warehouse, where the player can upgrade it or sell.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_NotEnoughSpaceInWarehouse : public Component {
  public:
    // The template (PopupType::NotEnoughSpaceInWarehouse); `close` hides it.
    static PopupController_NotEnoughSpaceInWarehouse* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonViewWarehouseBuiling = nullptr;

    // Nothing to hand over: the texts are fixed keys.
    void Open() {}
    // Closes this popup first, then opens the warehouse popup over whatever is still open.
    void OnClickViewWarehouseBuiling();
    void OnClickClose();

  private:
    std::function<void()> close_;
};

// Opens the full-warehouse notice; returns its root, or null.
GameObject* OpenNotEnoughSpaceInWarehouse();

} // namespace rm

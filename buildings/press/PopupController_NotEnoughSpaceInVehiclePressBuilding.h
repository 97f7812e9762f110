#pragma once
// The ramp's refusal when the press storage is full: says so and offers to go to the press.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_NotEnoughSpaceInVehiclePressBuilding : public Component {
  public:
    // The template (PopupType::NotEnoughSpaceInVehiclePressBuilding); `close` hides it.
    static PopupController_NotEnoughSpaceInVehiclePressBuilding* build(GameObject* parent,
                                                                       std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonViewVehiclePressBuiling = nullptr;

    // Nothing to hand over: the texts are fixed keys.
    void Open() {}
    // Closes this popup and opens the press, as a tap on it would.
    void OnClickViewVehiclePressBuiling();
    void OnClickClose();

  private:
    std::function<void()> close_;
};

// Opens the full-storage notice; returns its root, or null.
GameObject* OpenNotEnoughSpaceInVehiclePressBuilding();

} // namespace rm

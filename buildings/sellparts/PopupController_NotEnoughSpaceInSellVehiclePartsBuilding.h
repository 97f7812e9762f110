#pragma once
// Told by the ramp when the parts-sales building is full and a sellable part cannot come off:
// the player can go straight to the building to sell parts and make room.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_NotEnoughSpaceInSellVehiclePartsBuilding : public Component {
  public:
    // The template (PopupType::NotEnoughSpaceInSellVehiclePartsBuilding); `close` hides it.
    static PopupController_NotEnoughSpaceInSellVehiclePartsBuilding* build(GameObject* parent,
                                                                           std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonViewSellVehicleParts = nullptr;

    // Nothing to hand over: the texts are fixed.
    void Open() {}
    // Closes this popup, then taps the building for the player.
    void OnClickViewSellVehiclePartsBuiling();
    void OnClickClose();

  private:
    std::function<void()> close_;
};

// Opens the popup; returns its root, or null.
GameObject* OpenNotEnoughSpaceInSellVehiclePartsBuilding();

} // namespace rm

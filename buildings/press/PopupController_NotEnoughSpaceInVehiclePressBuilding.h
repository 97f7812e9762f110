#pragma once
// The ramp's refusal when the press storage is full: says so and offers to go to the press.
#include "buildings/shared/BuildingFullNotice.h"

namespace rm {

class PopupsManager;

class PopupController_NotEnoughSpaceInVehiclePressBuilding : public BuildingFullNotice {
  public:
    // The template (PopupType::NotEnoughSpaceInVehiclePressBuilding); `close` hides it.
    static PopupController_NotEnoughSpaceInVehiclePressBuilding* build(GameObject* parent,
                                                                       std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Closes this popup and opens the press, as a tap on it would.
    void OnClickViewVehiclePressBuiling();
};

// Opens the full-storage notice; returns its root, or null.
GameObject* OpenNotEnoughSpaceInVehiclePressBuilding();

} // namespace rm

#pragma once
// Told by the ramp when the parts-sales building is full and a sellable part cannot come off:
// the player can go straight to the building to sell parts and make room.
#include "buildings/shared/BuildingFullNotice.h"

namespace rm {

class PopupsManager;

class PopupController_NotEnoughSpaceInSellVehiclePartsBuilding : public BuildingFullNotice {
  public:
    // The template (PopupType::NotEnoughSpaceInSellVehiclePartsBuilding); `close` hides it.
    static PopupController_NotEnoughSpaceInSellVehiclePartsBuilding* build(GameObject* parent,
                                                                           std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Closes this popup, then taps the building for the player.
    void OnClickViewSellVehiclePartsBuiling();
};

// Opens the popup; returns its root, or null.
GameObject* OpenNotEnoughSpaceInSellVehiclePartsBuilding();

} // namespace rm

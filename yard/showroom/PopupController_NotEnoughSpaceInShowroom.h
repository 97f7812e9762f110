#pragma once
// The ramp's refusal when the showroom is full: says so and offers to go to the showroom, where
// a sale collected or an upgrade makes room. The vehicle stays on its ramp.
#include "buildings/shared/BuildingFullNotice.h"

namespace rm {

class PopupsManager;

class PopupController_NotEnoughSpaceInShowroom : public BuildingFullNotice {
  public:
    // The template (PopupType::NotEnoughSpaceInShowroom); `close` hides it.
    static PopupController_NotEnoughSpaceInShowroom* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Closes this popup and taps the showroom.
    void OnClickViewShowroom();
};

// Opens the full-showroom notice; returns its root, or null.
GameObject* OpenNotEnoughSpaceInShowroom();

} // namespace rm

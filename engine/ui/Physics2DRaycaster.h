#pragma once
// Lets pointer events reach world objects: where the interface has nothing under a pointer,
// the collider under it (through the main camera, the one drawn on top) becomes the target,
// so a world object implementing IPointerClickHandler gets the tap. Add it to the event
// system only if the game wants that path; the camera's own tap query is separate.
#include "engine/ui/EventSystem.h"

namespace rm::ui {

class Physics2DRaycaster : public PointerRaycaster {
  public:
    GameObject* raycast(Scene& scene, Vec2 screen) override;
};

} // namespace rm::ui

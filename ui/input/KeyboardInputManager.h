#pragma once
// Keys for the camera rig, each read on its own while held: W/S forward and back, A/D left and
// right, Q/E turn, Z/X zoom in and out. Two opposite keys both raise their direction, so they
// cancel in the rig's sum rather than one winning.
#include "ui/input/InputEvent.h"
#include "ui/input/InputManager.h"

namespace rm::ui {

class KeyboardInputManager : public InputManager {
  public:
    static inline InputEvent<Vec3> OnMoveInput;
    static inline InputEvent<float> OnRotateInput;
    static inline InputEvent<float> OnZoomInput;

    void Update() override;
};

} // namespace rm::ui

#pragma once
// The mouse for the camera rig: the pointer near a screen edge scrolls that way, the right
// button held turns the rig towards the side the pointer moved to since the press, and the
// wheel zooms. The screen size is taken once, when the source is created.
#include "ui/input/InputEvent.h"
#include "ui/input/InputManager.h"

namespace rm::ui {

struct ScreenSize {
    int width = 0;
    int height = 0;
};

class MouseInputManager : public InputManager {
  public:
    static inline InputEvent<Vec3> OnMoveInput;
    static inline InputEvent<float> OnRotateInput;
    static inline InputEvent<float> OnZoomInput;

    ScreenSize screen;
    float mousePositionOnRotateStart = 0;

    void Awake() override;
    void Update() override;
};

} // namespace rm::ui

#pragma once
// Base of the keyboard-and-mouse camera rig's input sources. A source reads the frame's input
// in its per-frame step and raises its class-wide events; the rig (CameraManager) listens to
// both sources alike through these handler types.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <functional>

namespace rm::ui {

class InputManager : public Component {
  public:
    using MoveInputHandler = std::function<void(Vec3 moveVector)>;
    using RotateInputHandler = std::function<void(float rotateAmount)>;
    using ZoomInputHandler = std::function<void(float zoomAmount)>;

    // Every source reads its device once per frame.
    void Update() override = 0;
};

} // namespace rm::ui

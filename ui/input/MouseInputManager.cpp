#include "ui/input/MouseInputManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace rm::ui {

void MouseInputManager::Awake() {
    const Vec2 size = scene().screenSize();
    screen = {int(size.x), int(size.y)};
}

void MouseInputManager::Update() {
    const Input& in = scene().input();
    // Without a mouse in the window the pointer reads as the bottom-left corner, which would
    // scroll the rig for as long as nobody moves a mouse in.
    if (!in.mousePresent())
        return;
    const Vec2 p = in.mousePosition();
    const float w = float(screen.width), h = float(screen.height);
    if (p.x < -0.05f * w || p.x > 1.05f * w || p.y < -0.05f * h || p.y > 1.05f * h)
        return;

    if (p.y > 0.95f * h)
        OnMoveInput.invoke(Vec3(0, 0, 1));
    else if (p.y < 0.05f * h)
        OnMoveInput.invoke(Vec3(0, 0, -1));
    if (p.x > 0.95f * w)
        OnMoveInput.invoke(Vec3(1, 0, 0));
    else if (p.x < 0.05f * w)
        OnMoveInput.invoke(Vec3(-1, 0, 0));

    if (in.getMouseButtonDown(MouseButton::Right))
        mousePositionOnRotateStart = p.x;
    if (in.getMouseButton(MouseButton::Right)) {
        if (p.x < mousePositionOnRotateStart)
            OnRotateInput.invoke(-1.f);
        else if (p.x > mousePositionOnRotateStart)
            OnRotateInput.invoke(1.f);
    }

    const float wheel = in.mouseScrollDelta().y;
    if (wheel > 0)
        OnZoomInput.invoke(-3.f);
    else if (wheel < 0)
        OnZoomInput.invoke(3.f);
}

} // namespace rm::ui

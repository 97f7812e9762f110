/*
 * Raises one unit-sized event per held key each frame and leaves speed and frame time to the
 * listener.
 */
#include "ui/input/KeyboardInputManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"

namespace rm::ui {

void KeyboardInputManager::Update() {
    const Input& in = scene().input();
    if (in.getKey(Key::W))
        OnMoveInput.invoke(Vec3(0, 0, 1));
    if (in.getKey(Key::S))
        OnMoveInput.invoke(Vec3(0, 0, -1));
    if (in.getKey(Key::A))
        OnMoveInput.invoke(Vec3(-1, 0, 0));
    // Together with W this sums to (1, 0, 1) in the rig, a diagonal faster than either key alone.
    if (in.getKey(Key::D))
        OnMoveInput.invoke(Vec3(1, 0, 0));
    if (in.getKey(Key::E))
        OnRotateInput.invoke(-1.f);
    if (in.getKey(Key::Q))
        OnRotateInput.invoke(1.f);
    if (in.getKey(Key::Z))
        OnZoomInput.invoke(-1.f);
    if (in.getKey(Key::X))
        OnZoomInput.invoke(1.f);
}

} // namespace rm::ui

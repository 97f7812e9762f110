#pragma once
// One pointer's state as the event system hands it to the handlers: a finger, the mouse
// (hover and wheel only) or the automation driver's simulated press.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"

namespace rm::ui {

struct PointerEventData {
    static constexpr int kMouse = -1;     // the mouse pointer: hover and wheel
    static constexpr int kSimulated = -2; // EventSystem::simulateClick

    int pointerId = 0;
    Vec2 position;                         // screen pixels, bottom-left origin
    Vec2 delta;                            // movement since the last frame
    Vec2 pressPosition;                    // where the press began
    Vec2 scrollDelta;                      // wheel movement; y > 0 is away from the player
    GameObject* pointerEnter = nullptr;    // the raycast target under the pointer
    GameObject* pointerPress = nullptr;    // the object that took the press
    GameObject* rawPointerPress = nullptr; // the raycast target the press landed on
    GameObject* pointerDrag = nullptr;     // the object being dragged
    bool dragging = false;
    bool eligibleForClick = false;
    bool simulated = false;
    // A drag target may clear this at OnInitializePotentialDrag to be dragged from the first
    // pixel (a slider) instead of after the drag threshold.
    bool useDragThreshold = true;
};

} // namespace rm::ui

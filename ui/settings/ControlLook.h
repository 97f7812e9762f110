#pragma once
// Keeps a settings control looking like what it does. The toolkit tints only a control's own
// target graphic when it cannot be used and hides only a switch's checkmark graphic when it
// is off; a switch with a knob and a slider with a fill have more to them than that:
//   - a control that cannot be used has every drawing of it dimmed, not only its target;
//   - a switch shows its "on" knob while on and its "off" knob while off.
// It follows the control at the end of every frame and at once when shown.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace rm::ui {
class Selectable;
class Toggle;
} // namespace rm::ui

namespace rm {

class ControlLook : public Component {
  public:
    static constexpr Color kDimmed{0.55f, 0.55f, 0.55f, 0.6f};

    // The control on the same object; set by the widget helpers.
    WeakRef<ui::Selectable> control;
    WeakRef<ui::Toggle> toggle;  // for a switch
    WeakRef<GameObject> knobOn;  // shown while on
    WeakRef<GameObject> knobOff; // shown while off

    // Puts the look right now.
    void Refresh();

    void OnEnable() override { Refresh(); }
    void LateUpdate() override;

  private:
    int usable_ = -1; // unknown
    int on_ = -1;
};

} // namespace rm

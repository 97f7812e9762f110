#include "ui/settings/ControlLook.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

#include <vector>

namespace rm {

void ControlLook::LateUpdate() {
    const ui::Selectable* c = control.get();
    const ui::Toggle* t = toggle.get();
    const int usable = c && c->interactable() ? 1 : 0;
    const int on = t && t->isOn() ? 1 : 0;
    if (usable != usable_ || on != on_)
        Refresh();
}

void ControlLook::Refresh() {
    ui::Selectable* c = control.get();
    const ui::Toggle* t = toggle.get();
    usable_ = c && c->interactable() ? 1 : 0;
    on_ = t && t->isOn() ? 1 : 0;
    if (t) {
        if (GameObject* k = knobOn.get())
            k->setActive(on_ == 1);
        if (GameObject* k = knobOff.get())
            k->setActive(on_ == 0);
    }
    // The target graphic is the control's own to tint (pressed, highlighted, disabled).
    std::vector<ui::Graphic*> graphics;
    gameObject().getComponentsInChildren<ui::Graphic>(graphics, true);
    const ui::Graphic* target = c ? c->targetGraphic() : nullptr;
    for (ui::Graphic* g : graphics)
        if (g != target)
            g->setTint(usable_ ? Color::white() : kDimmed);
}

} // namespace rm

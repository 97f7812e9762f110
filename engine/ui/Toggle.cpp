#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

namespace rm::ui {

void Toggle::setGraphic(Graphic* g) {
    graphic_ = WeakRef<Graphic>(g);
    showGraphic();
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic_.get())
        g->setEnabled(isOn_);
}

void Toggle::setGroup(ToggleGroup* group) {
    leaveGroup();
    group_ = WeakRef<ToggleGroup>(group);
    if (group && isActiveAndEnabled()) {
        group->add(this);
        registered_ = true;
        // Joining while on: the group keeps only this one on.
        if (isOn_)
            group->notifyToggleOn(this, true);
    }
}

void Toggle::leaveGroup() {
    if (ToggleGroup* g = group_.get(); g && registered_)
        g->remove(this);
    registered_ = false;
}

void Toggle::set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    bool grouped = g && registered_ && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (grouped && !on && isOn_ && !g->allowSwitchOff) {
        // The last one on in a group that must keep one stays on.
        bool othersOn = std::any_of(g->toggles().begin(), g->toggles().end(),
                                    [&](Toggle* t) { return t != this && t->isOn_; });
        if (!othersOn)
            return;
    }
    if (on == isOn_)
        return;
    isOn_ = on;
    showGraphic();
    if (grouped && on)
        g->notifyToggleOn(this, notify);
    if (notify)
        onValueChanged(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isInteractable())
        return;
    setIsOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    showGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get(); g && !registered_) {
        g->add(this);
        registered_ = true;
    }
    showGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    leaveGroup();
}

void Toggle::OnDestroy() {
    leaveGroup();
}

Toggle::~Toggle() {
    leaveGroup();
}

} // namespace rm::ui

#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace rm::ui {

void Selectable::setTargetGraphic(Graphic* g) {
    if (Graphic* old = target_.get())
        old->setTint(Color::white());
    target_ = WeakRef<Graphic>(g);
    refreshState();
}

void Selectable::setInteractable(bool on) {
    if (interactable_ == on)
        return;
    interactable_ = on;
    if (!on)
        pointerDown_ = false;
    refreshState();
}

Selectable::State Selectable::currentState() const {
    if (!interactable_)
        return State::Disabled;
    if (pointerDown_ && pointerInside_)
        return State::Pressed;
    if (pointerInside_)
        return State::Highlighted;
    return State::Normal;
}

void Selectable::Awake() {
    if (!target_)
        target_ = WeakRef<Graphic>(getComponent<Image>());
    refreshState();
}

void Selectable::OnEnable() {
    refreshState();
}

void Selectable::OnDisable() {
    // A widget hidden mid-press comes back looking at rest.
    pointerInside_ = false;
    pointerDown_ = false;
    refreshState();
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    refreshState();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    refreshState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    refreshState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    refreshState();
}

void Selectable::refreshState() {
    Graphic* g = target_.get();
    if (!g)
        return;
    State s = currentState();
    if (transition == Transition::ColorTint) {
        g->setTint(s == State::Disabled      ? colors.disabled
                   : s == State::Pressed     ? colors.pressed
                   : s == State::Highlighted ? colors.highlighted
                                             : colors.normal);
        return;
    }
    g->setTint(Color::white());
    if (transition != Transition::SpriteSwap)
        return;
    auto* image = dynamic_cast<Image*>(g);
    if (!image)
        return;
    const std::string& swap = s == State::Disabled      ? spriteState.disabled
                              : s == State::Pressed     ? spriteState.pressed
                              : s == State::Highlighted ? spriteState.highlighted
                                                        : restoreSprite_;
    if (s == State::Normal || swap.empty()) {
        if (swapped_)
            image->sprite = restoreSprite_;
        swapped_ = false;
        return;
    }
    if (!swapped_)
        restoreSprite_ = image->sprite;
    swapped_ = true;
    image->sprite = swap;
}

} // namespace rm::ui

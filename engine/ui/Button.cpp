#include "engine/ui/Button.h"

namespace rm::ui {

void Button::OnPointerClick(PointerEventData&) {
    if (!isInteractable())
        return;
    onClick();
}

void Button::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isInteractable())
        onPointerDown();
}

void Button::OnPointerUp(PointerEventData& e) {
    Selectable::OnPointerUp(e);
    if (isInteractable())
        onPointerUp();
}

} // namespace rm::ui

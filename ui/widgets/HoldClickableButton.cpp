#include "ui/widgets/HoldClickableButton.h"

#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/Selectable.h"

namespace rm::ui {

void HoldClickableButton::OnPointerDown(PointerEventData&) {
    if (const auto* s = getComponent<Selectable>(); s && !s->isInteractable())
        return;
    ToggleHoldingButton(true);
}

void HoldClickableButton::OnPointerUp(PointerEventData&) {
    ManageButtonInteraction(true);
    ToggleHoldingButton(false);
}

void HoldClickableButton::ToggleHoldingButton(bool holding) {
    _isHoldingButton = holding;
    if (holding)
        _elapsedTime = 0;
}

void HoldClickableButton::ManageButtonInteraction(bool pointerUp) {
    if (!_isHoldingButton)
        return;
    if (pointerUp) {
        Click();
        return;
    }
    _elapsedTime += scene().clock().deltaTime();
    if (_elapsedTime > _holdDuration)
        HoldClick();
}

void HoldClickableButton::Click() {
    OnClicked();
}

void HoldClickableButton::HoldClick() {
    _isHoldingButton = false;
    OnHoldClicked();
}

void HoldClickableButton::Update() {
    ManageButtonInteraction(false);
}

} // namespace rm::ui

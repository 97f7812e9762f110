#pragma once
// A button that tells a short press from a press held for _holdDuration seconds. Each press
// ends as exactly one of the two: OnHoldClicked once the hold time has passed (while the
// finger is still down; it does not repeat), or OnClicked when the finger lifts before. With a
// hold duration of 0 every press is a hold, raised in the first frame after it.
//
// A press on a button that is not interactable (a Selectable on the same object switched off)
// is no press: a greyed-out step button must not step.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace rm::ui {

class HoldClickableButton : public Component, public IPointerDownHandler, public IPointerUpHandler {
  public:
    float _holdDuration = 0;
    bool _isHoldingButton = false;
    float _elapsedTime = 0;

    Event<> OnClicked;
    Event<> OnHoldClicked;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;

    void ToggleHoldingButton(bool holding);
    // true: the finger lifted (a click while still holding); false: the per-frame hold step.
    void ManageButtonInteraction(bool pointerUp);
    void Click();
    void HoldClick();

    void Update() override;
};

} // namespace rm::ui

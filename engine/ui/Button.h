#pragma once
// A pressable button. onClick is raised for a press and release on the button without
// leaving it or dragging, and only while it is interactable; onPointerDown and onPointerUp
// follow the finger as the press-and-hold buttons of the production popups need.
#include "engine/event/Event.h"
#include "engine/ui/Selectable.h"

namespace rm::ui {

class Button : public Selectable, public IPointerClickHandler {
  public:
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerClick(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
};

} // namespace rm::ui

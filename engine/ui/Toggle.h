#pragma once
// An on/off switch: a click flips it (only while interactable), the checkmark graphic shows
// while it is on, onValueChanged carries the new state. In a ToggleGroup, switching one on
// switches the others off. setIsOnWithoutNotify is for code that shows a stored state and
// must not store it again.
#include "engine/event/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace rm::ui {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on) { set(on, true); }
    void setIsOnWithoutNotify(bool on) { set(on, false); }

    // The checkmark: enabled while on.
    Graphic* graphic() const { return graphic_.get(); }
    void setGraphic(Graphic* g);

    ToggleGroup* group() const { return group_.get(); }
    void setGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Toggle() override;

  private:
    friend class ToggleGroup;
    void set(bool on, bool notify);
    void showGraphic();
    void leaveGroup();

    bool isOn_ = false;
    WeakRef<Graphic> graphic_;
    WeakRef<ToggleGroup> group_;
    bool registered_ = false;
};

} // namespace rm::ui

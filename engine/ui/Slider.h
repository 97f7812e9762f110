#pragma once
// A value between minValue and maxValue shown by a fill rectangle (its anchors stretch to the
// value) and a handle. Pressing sets the value under the finger and dragging follows it;
// pressing on the handle itself keeps it from jumping. With interactable off it is a
// progress bar. setValueWithoutNotify shows a value without raising onValueChanged.
#include "engine/event/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Selectable.h"

namespace rm::ui {

class RectTransform;

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    float value() const { return value_; }
    void setValue(float v) { set(v, true); }
    void setValueWithoutNotify(float v) { set(v, false); }
    // 0..1 between min and max (0 when they are equal).
    float normalizedValue() const;
    void setNormalizedValue(float n);

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* r);

    void Awake() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;

  private:
    void set(float v, bool notify);
    float clampValue(float v) const;
    void updateVisuals();
    void setFromPointer(Vec2 screen);
    RectTransform* clickRect() const;
    int axis() const {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    WeakRef<RectTransform> fill_, handle_;
    Vec2 offset_{};
};

} // namespace rm::ui

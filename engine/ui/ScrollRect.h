#pragma once
// A scroll view: `content` moves inside `viewport` (the ScrollRect's own object when not set),
// which clips it. Dragging moves the content with the finger, the wheel scrolls it, and a
// flick glides on and slows down. The content never leaves the viewport's edges: it is
// clamped, and a content smaller than the viewport rests at the top (or left).
// Normalised positions run 0..1: vertical 1 is the top, horizontal 0 is the left.
#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h" // setContent makes a WeakRef, which needs the whole type
#include "engine/ui/UiBehaviour.h"

namespace rm::ui {

class RectTransform;

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second
    float scrollSensitivity = 40;    // layout units per wheel step
    Event<Vec2> onValueChanged;      // the normalised position

    UiRole uiRole() const override { return UiRole::ScrollRect; }

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = WeakRef<RectTransform>(r); }
    // The clipping rectangle; gets a RectMask if it has none.
    RectTransform* viewport() const;
    void setViewport(RectTransform* r);

    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float n);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float n);
    // Back to the top-left corner of the content (after refilling a list).
    void scrollToTop();

    Vec2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Pulls the content back inside the viewport's edges.
    void clamp();
    // Called by the layout pass once sizes are settled: applies a position asked for before
    // the content had its size, then clamps.
    void afterLayout();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

  private:
    struct Bounds {
        Rect view, content;        // in the viewport's frame
        float toContentParent = 1; // viewport-frame units -> content parent's units
        bool ok = false;
    };
    Bounds bounds() const;
    // Moves the content by a distance in the viewport's frame; returns what was applied
    // after clamping.
    Vec2 moveContent(Vec2 delta);
    Vec2 clampOffset(const Bounds& b) const;
    void setNormalizedAxis(int axis, float n);
    void ensureMask();

    WeakRef<RectTransform> content_, viewport_;
    bool dragging_ = false;
    Vec2 dragStartPointer_{};
    Vec2 dragStartContent_{};
    Vec2 lastContentPos_{};
    Vec2 velocity_{};
    bool pendingNormalized_[2] = {false, false};
    Vec2 pendingValue_{};
};

} // namespace rm::ui

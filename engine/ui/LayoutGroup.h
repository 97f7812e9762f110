#pragma once
// Base of the layout groups: places the active children of its object (those with a
// RectTransform and without LayoutElement::ignoreLayout) inside its rectangle less padding,
// and reports the size that needs to a parent group or a ContentSizeFitter. The layout pass
// runs before every frame is drawn and before pointers are hit-tested; the groups then set the
// anchors, position and (when they control it) size of their children.
#include "engine/ui/Align.h"
#include "engine/ui/LayoutElementInterface.h"
#include "engine/ui/UiBehaviour.h"

#include <vector>

namespace rm::ui {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public UiBehaviour, public ILayoutElement {
  public:
    Padding padding;
    Align childAlignment = Align::UpperLeft;

    UiRole uiRole() const override { return UiRole::LayoutGroup; }

    // Bottom-up: gather the children's sizes for one axis (0 x, 1 y); `self` is this object's.
    virtual void calculateLayout(int axis, const LayoutQuery& self) = 0;
    // Top-down: place the children along one axis.
    virtual void setLayout(int axis, const LayoutQuery& self) = 0;

    // ILayoutElement, from the last calculateLayout.
    float layoutMin(int axis, const LayoutQuery&) override { return totalMin_[axis]; }
    float layoutPreferred(int axis, const LayoutQuery&) override { return totalPreferred_[axis]; }
    float layoutFlexible(int axis, const LayoutQuery&) override { return totalFlexible_[axis]; }

  protected:
    std::vector<RectTransform*> layoutChildren() const;
    void setTotals(int axis, float min, float preferred, float flexible) {
        totalMin_[axis] = min;
        totalPreferred_[axis] = preferred;
        totalFlexible_[axis] = flexible;
    }
    float totalMin(int axis) const { return totalMin_[axis]; }
    float totalPreferred(int axis) const { return totalPreferred_[axis]; }
    float totalFlexible(int axis) const { return totalFlexible_[axis]; }
    // 0 = start (left, top), 1 = end, along an axis.
    float alignmentOnAxis(int axis) const {
        return axis == 0 ? alignX(childAlignment) : alignDown(childAlignment);
    }
    // Where children needing `required` (without padding) start, given this object's size.
    float startOffset(int axis, float required, Vec2 ownSize) const;

  private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

} // namespace rm::ui

#pragma once
// Sizes its own object to what its content asks (a layout group's total, a label's text), per
// axis; a scroll list's content grows with its rows this way.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace rm::ui {

class RectTransform;

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public UiBehaviour {
  public:
    ContentSizeFitter() = default;
    ContentSizeFitter(FitMode horizontal, FitMode vertical)
        : horizontalFit(horizontal), verticalFit(vertical) {}

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    UiRole uiRole() const override { return UiRole::SizeFitter; }
    // Called by the layout pass.
    void setLayoutSelf(int axis, RectTransform& rect, Vec2 parentSize, float pixelScale);
};

} // namespace rm::ui

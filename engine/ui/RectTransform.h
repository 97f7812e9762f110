#pragma once
// The placement of a user-interface node inside its parent's rectangle, in layout units (the
// canvas's reference pixels; y up). Anchors are fractions of the parent rectangle; the pivot
// is the fraction of this rectangle that sits at the anchor reference point plus
// anchoredPosition. The object's Transform adds two things: localPosition.xy is added to
// anchoredPosition (so position tweens move widgets) and localScale scales the node and its
// children about the pivot (so popups can pop in). Rotation is not applied to the layout.
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiGeometry.h"

namespace rm::ui {

class RectTransform : public UiBehaviour {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    UiRole uiRole() const override { return UiRole::RectTransform; }

    // The rectangle in screen pixels, bottom-left origin, as drawn this moment.
    Rect rect() const;
    // The rectangle in layout units, in the frame its parent lays out in.
    Rect localRect() const { return geometry().local; }
    // Width and height in layout units.
    Vec2 size() const {
        Rect r = localRect();
        return {r.w, r.h};
    }
    // The whole placement: the rectangle and the frame-to-screen mapping.
    UiGeometry geometry() const;
    bool containsScreenPoint(Vec2 screen) const { return rect().contains(screen); }
    // A screen point in this node's layout frame.
    Vec2 screenToLocal(Vec2 screen) const { return geometry().toLocal(screen); }

    // Pure placement maths, shared by the tree walks.
    Vec2 sizeIn(Vec2 parentSize) const {
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    // This node's geometry given its parent's.
    UiGeometry childGeometry(const UiGeometry& parent) const;

    // Helpers for builders and layout.
    void setAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fill the parent with these insets (layout units).
    void stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);
    // Make the rectangle `size` long on an axis (0 x, 1 y) with the current anchors.
    void setSizeWithCurrentAnchors(int axis, float size, Vec2 parentSize);
    // Place the rectangle `inset` from the parent's left (axis 0) or top (axis 1) edge, `size`
    // long, anchoring that axis to that edge; the way layout groups place their children.
    void setInsetAndSizeFromParentEdge(int axis, float inset, float size);
    // The same keeping the current length on that axis.
    void setInsetFromParentEdge(int axis, float inset);
};

} // namespace rm::ui

#pragma once
// Where a user-interface node is: its rectangle in layout units (the canvas's reference
// pixels, y up) and the mapping from its frame to screen pixels (bottom-left origin). The
// mapping is a scale and an offset: a node's localScale scales it and its children about its
// pivot, so a popup can pop in with a scale tween without its layout changing.
#include "engine/core/Math.h"

#include <algorithm>

namespace rm::ui {

struct UiGeometry {
    Rect local;                           // layout units, in the node's frame
    float sx = 1, sy = 1, tx = 0, ty = 0; // frame -> screen pixels

    Vec2 toScreen(Vec2 p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Vec2 toLocal(Vec2 s) const { return {sx != 0 ? (s.x - tx) / sx : 0.f, sy != 0 ? (s.y - ty) / sy : 0.f}; }
    // A rectangle of this frame in screen pixels (bottom-left origin), normalised so that a
    // negative scale (a mirrored node) still gives a positive width and height.
    Rect toScreen(const Rect& r) const {
        float x0 = r.x * sx + tx, x1 = (r.x + r.w) * sx + tx;
        float y0 = r.y * sy + ty, y1 = (r.y + r.h) * sy + ty;
        return {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    }
    Rect screenRect() const { return toScreen(local); }
};

// Bottom-left pixel rectangle -> top-left pixel rectangle (the draw list's coordinates).
inline Rect toTopLeft(const Rect& r, float screenHeight) {
    return {r.x, screenHeight - r.y - r.h, r.w, r.h};
}

} // namespace rm::ui

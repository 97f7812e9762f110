#pragma once
// What a component says about the size its object would like, per axis (0 width, 1 height),
// for the layout groups and size fitters. A negative answer means "no opinion"; of several
// components on one object, the highest layoutPriority with an opinion wins, and among equal
// priorities the largest value.
#include "engine/core/Math.h"

namespace rm::ui {

struct LayoutQuery {
    Vec2 size;            // the object's current size, layout units (a label wraps at its width)
    float pixelScale = 1; // screen pixels per layout unit
};

class ILayoutElement {
  public:
    virtual ~ILayoutElement() = default;
    virtual float layoutMin(int /*axis*/, const LayoutQuery&) { return -1; }
    virtual float layoutPreferred(int /*axis*/, const LayoutQuery&) { return -1; }
    virtual float layoutFlexible(int /*axis*/, const LayoutQuery&) { return -1; }
    virtual int layoutPriority() const { return 0; }
};

} // namespace rm::ui

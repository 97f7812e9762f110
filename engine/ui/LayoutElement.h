#pragma once
// Sizes an object asks of the layout group it sits in (layout units; negative = not set), or
// ignoreLayout to keep the group's hands off it. Wins over what a label or group would say.
#include "engine/ui/LayoutElementInterface.h"
#include "engine/ui/UiBehaviour.h"

namespace rm::ui {

class LayoutElement : public UiBehaviour, public ILayoutElement {
  public:
    LayoutElement() = default;
    LayoutElement(float prefWidth, float prefHeight)
        : preferredWidth(prefWidth), preferredHeight(prefHeight) {}

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;

    float layoutMin(int axis, const LayoutQuery&) override { return axis == 0 ? minWidth : minHeight; }
    float layoutPreferred(int axis, const LayoutQuery&) override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float layoutFlexible(int axis, const LayoutQuery&) override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int layoutPriority() const override { return priority; }
};

} // namespace rm::ui

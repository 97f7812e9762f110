#pragma once
// Base of the toolkit's components. The tree walks (layout, drawing, hit testing) ask each
// component once for its role instead of casting it to every type they care about.
#include "engine/scene/Component.h"

namespace rm::ui {

enum class UiRole {
    None,
    RectTransform,
    Graphic,
    Mask,
    LayoutGroup,
    SizeFitter,
    ScrollRect,
};

class UiBehaviour : public Component {
  public:
    virtual UiRole uiRole() const { return UiRole::None; }
};

// `c` as a toolkit component, or null. The answer is kept per dynamic type, so the walks that
// run every frame pay one cast per type instead of one per component.
UiBehaviour* asUiBehaviour(Component* c);

} // namespace rm::ui

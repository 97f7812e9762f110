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

} // namespace rm::ui

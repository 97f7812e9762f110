#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace rm::ui {

void ContentSizeFitter::setLayoutSelf(int axis, RectTransform& rect, Vec2 parentSize, float pixelScale) {
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained)
        return;
    LayoutQuery q{rect.sizeIn(parentSize), pixelScale};
    float size = mode == FitMode::MinSize ? LayoutRebuilder::minSize(rect, axis, q)
                                          : LayoutRebuilder::preferredSize(rect, axis, q);
    rect.setSizeWithCurrentAnchors(axis, size, parentSize);
}

} // namespace rm::ui

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace rm::ui {
namespace {
// Low bound first, then the high one, even when they cross (a child whose minimum exceeds the
// room it is offered keeps its minimum).
float clampLowFirst(float v, float lo, float hi) {
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}
float axisOf(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
} // namespace

void HorizontalOrVerticalLayoutGroup::childSizes(RectTransform& child, int axis, const LayoutQuery& self,
                                                 float& min, float& preferred, float& flexible) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        min = axisOf(child.sizeDelta, axis);
        preferred = min;
        flexible = 0;
    } else {
        LayoutQuery q{child.sizeIn(self.size), self.pixelScale};
        min = LayoutRebuilder::minSize(child, axis, q);
        preferred = LayoutRebuilder::preferredSize(child, axis, q);
        flexible = LayoutRebuilder::flexibleSize(child, axis, q);
    }
    if (expand)
        flexible = std::max(flexible, 1.f);
}

void HorizontalOrVerticalLayoutGroup::calculateLayout(int axis, const LayoutQuery& self) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMinV = pad, totalPreferredV = pad, totalFlexibleV = 0;
    bool alongOther = vertical_ != (axis == 1);
    auto children = layoutChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        childSizes(*child, axis, self, min, preferred, flexible);
        if (alongOther) {
            totalMinV = std::max(min + pad, totalMinV);
            totalPreferredV = std::max(preferred + pad, totalPreferredV);
            totalFlexibleV = std::max(flexible, totalFlexibleV);
        } else {
            totalMinV += min + spacing;
            totalPreferredV += preferred + spacing;
            totalFlexibleV += flexible;
        }
    }
    if (!alongOther && !children.empty()) {
        totalMinV -= spacing;
        totalPreferredV -= spacing;
    }
    totalPreferredV = std::max(totalMinV, totalPreferredV);
    setTotals(axis, totalMinV, totalPreferredV, totalFlexibleV);
}

void HorizontalOrVerticalLayoutGroup::setLayout(int axis, const LayoutQuery& self) {
    float size = axisOf(self.size, axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float alignment = alignmentOnAxis(axis);
    bool alongOther = vertical_ != (axis == 1);
    auto children = layoutChildren();
    if (reverseArrangement)
        std::reverse(children.begin(), children.end());
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();

    if (alongOther) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            childSizes(*child, axis, self, min, preferred, flexible);
            float required = clampLowFirst(inner, min, flexible > 0 ? size : preferred);
            float start = startOffset(axis, required, self.size);
            if (control) {
                child->setInsetAndSizeFromParentEdge(axis, start, required);
            } else {
                float offset = (required - axisOf(child->sizeDelta, axis)) * alignment;
                child->setInsetFromParentEdge(axis, start + offset);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        if (totalFlexible(axis) == 0)
            pos = startOffset(axis, totalPreferred(axis) - pad, self.size);
        else if (totalFlexible(axis) > 0)
            flexMultiplier = surplus / totalFlexible(axis);
    }
    float minMaxLerp = 0;
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = std::clamp((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.f, 1.f);
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        childSizes(*child, axis, self, min, preferred, flexible);
        float childSize = lerp(min, preferred, minMaxLerp) + flexible * flexMultiplier;
        if (control) {
            child->setInsetAndSizeFromParentEdge(axis, pos, childSize);
        } else {
            float offset = (childSize - axisOf(child->sizeDelta, axis)) * alignment;
            child->setInsetFromParentEdge(axis, pos + offset);
        }
        pos += childSize + spacing;
    }
}

} // namespace rm::ui

#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace rm::ui {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* ch : gameObject().children()) {
        if (!ch->activeInHierarchy() || ch->destroyRequested())
            continue;
        auto* rt = ch->getComponent<RectTransform>();
        if (!rt)
            continue;
        bool ignored = false;
        for (auto* le : ch->getComponents<LayoutElement>())
            if (le->enabled() && le->ignoreLayout)
                ignored = true;
        if (!ignored)
            out.push_back(rt);
    }
    return out;
}

float LayoutGroup::startOffset(int axis, float required, Vec2 ownSize) const {
    float requiredSpace = required + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? ownSize.x : ownSize.y;
    float surplus = available - requiredSpace;
    return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

} // namespace rm::ui

#include "ui/tutorial/PopupRoom.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace rm {

void PopupRoom::fit(GameObject& root, Rect area, float margin) {
    auto* rect = root.getComponent<ui::RectTransform>();
    const GameObject* parent = root.parent();
    auto* parentRect = parent ? parent->getComponent<ui::RectTransform>() : nullptr;
    if (!rect || !parentRect)
        return;
    auto known =
        std::find_if(fitted_.begin(), fitted_.end(), [&](const Fitted& f) { return f.root.get() == &root; });
    if (known == fitted_.end()) {
        fitted_.push_back({WeakRef<GameObject>(&root), rect->anchorMin, rect->anchorMax, rect->pivot,
                           rect->anchoredPosition, rect->sizeDelta, root.transform().localScale});
        known = std::prev(fitted_.end());
    }
    const Vec2 screen = parentRect->size();
    // The panel is what must fit; the veil only follows it. A popup without the house frame's
    // panel is fitted by its whole rectangle.
    const GameObject* panel = root.find("Panel");
    const auto* panelRect = panel ? panel->getComponent<ui::RectTransform>() : nullptr;
    const Vec2 need = panelRect ? panelRect->size() : screen;
    float scale = 1;
    if (need.x > 0 && need.y > 0)
        scale = std::min({1.f, (area.w - 2 * margin) / need.x, (area.h - 2 * margin) / need.y});
    scale = std::max(scale, 0.1f);
    // Before scaling the root is area / scale large, centred on the area: scaled about its
    // centre it covers the area exactly, and the panel sits in the area's middle.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {area.w / scale - screen.x, area.h / scale - screen.y};
    rect->anchoredPosition = {area.x + area.w / 2 - screen.x / 2, area.y + area.h / 2 - screen.y / 2};
    root.transform().localScale = {scale, scale, 1};
}

void PopupRoom::releaseAllBut(const std::vector<GameObject*>& keep) {
    std::erase_if(fitted_, [&](const Fitted& f) {
        GameObject* root = f.root.get();
        if (!root)
            return true;
        if (std::find(keep.begin(), keep.end(), root) != keep.end())
            return false;
        if (auto* rect = root->getComponent<ui::RectTransform>()) {
            rect->anchorMin = f.anchorMin;
            rect->anchorMax = f.anchorMax;
            rect->pivot = f.pivot;
            rect->anchoredPosition = f.anchoredPosition;
            rect->sizeDelta = f.sizeDelta;
        }
        root->transform().localScale = f.scale;
        return true;
    });
}

bool PopupRoom::fitted(const GameObject& root) const {
    return std::any_of(fitted_.begin(), fitted_.end(),
                       [&](const Fitted& f) { return f.root.get() == &root; });
}

} // namespace rm

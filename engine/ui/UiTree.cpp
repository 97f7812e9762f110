#include "engine/ui/UiTree.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiBehaviour.h"

namespace rm::ui {

void UiTree::build(Canvas& canvas) {
    canvas_ = &canvas;
    nodes_.clear();
    graphics_.clear();
    stack_.clear();
    hasLayout_ = false;
    stack_.push_back({&canvas.gameObject(), -1});
    while (!stack_.empty()) {
        auto [object, parent] = stack_.back();
        stack_.pop_back();
        if (!object->activeInHierarchy() || object->destroyRequested())
            continue;
        Node n;
        n.object = object;
        n.parent = parent;
        n.graphicsBegin = unsigned(graphics_.size());
        for (const auto& up : object->components()) {
            UiBehaviour* ub = asUiBehaviour(up.get());
            if (!ub || ub->lifecycle().destroyRequested)
                continue;
            UiRole role = ub->uiRole();
            if (role == UiRole::RectTransform) {
                // Placement holds whether or not the component is switched on.
                if (!n.rect)
                    n.rect = static_cast<RectTransform*>(ub);
                continue;
            }
            if (!ub->enabled())
                continue;
            switch (role) {
            case UiRole::Graphic:
                graphics_.push_back(static_cast<Graphic*>(ub));
                break;
            case UiRole::Mask:
                n.mask = true;
                break;
            case UiRole::LayoutGroup:
                if (!n.group)
                    n.group = static_cast<LayoutGroup*>(ub);
                hasLayout_ = true;
                break;
            case UiRole::SizeFitter:
                if (!n.fitter)
                    n.fitter = static_cast<ContentSizeFitter*>(ub);
                hasLayout_ = true;
                break;
            case UiRole::ScrollRect:
                if (!n.scroll)
                    n.scroll = static_cast<ScrollRect*>(ub);
                hasLayout_ = true;
                break;
            default:
                break;
            }
        }
        n.graphicsCount = unsigned(graphics_.size()) - n.graphicsBegin;
        int index = int(nodes_.size());
        nodes_.push_back(n);
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            stack_.push_back({*it, index});
    }
}

void UiTree::computeGeometry() {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        if (n.parent < 0) {
            n.geometry = canvas_->rootGeometry();
            n.clipped = false;
            continue;
        }
        const Node& p = nodes_[size_t(n.parent)];
        n.geometry = n.rect ? n.rect->childGeometry(p.geometry) : p.geometry;
        n.clipped = p.clipped || p.mask;
        if (p.mask) {
            Rect r = p.geometry.screenRect();
            n.clip = p.clipped ? p.clip.intersect(r) : r;
        } else {
            n.clip = p.clip;
        }
    }
}

} // namespace rm::ui

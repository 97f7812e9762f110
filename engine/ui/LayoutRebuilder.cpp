#include "engine/ui/LayoutRebuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <vector>

namespace rm::ui {
namespace {

enum class Prop { Min, Preferred, Flexible };

float property(const RectTransform& rect, Prop prop, int axis, const LayoutQuery& q) {
    float result = 0;
    int best = -1000000;
    for (const auto& up : rect.gameObject().components()) {
        if (!up->enabled() || up->lifecycle().destroyRequested)
            continue;
        auto* le = dynamic_cast<ILayoutElement*>(up.get());
        if (!le)
            continue;
        int priority = le->layoutPriority();
        if (priority < best)
            continue;
        float v = prop == Prop::Min         ? le->layoutMin(axis, q)
                  : prop == Prop::Preferred ? le->layoutPreferred(axis, q)
                                            : le->layoutFlexible(axis, q);
        if (v < 0)
            continue;
        if (priority > best) {
            best = priority;
            result = v;
        } else if (v > result) {
            result = v;
        }
    }
    return result;
}

} // namespace

float LayoutRebuilder::minSize(const RectTransform& rect, int axis, const LayoutQuery& q) {
    return property(rect, Prop::Min, axis, q);
}

float LayoutRebuilder::preferredSize(const RectTransform& rect, int axis, const LayoutQuery& q) {
    return std::max(property(rect, Prop::Min, axis, q), property(rect, Prop::Preferred, axis, q));
}

float LayoutRebuilder::flexibleSize(const RectTransform& rect, int axis, const LayoutQuery& q) {
    return property(rect, Prop::Flexible, axis, q);
}

void LayoutRebuilder::run(UiTree& tree) {
    if (!tree.hasLayout() || !tree.canvas())
        return;
    auto& nodes = tree.nodes();
    const float scale = tree.canvas()->scaleFactor();
    const Vec2 canvasSize = tree.canvas()->size();
    std::vector<Vec2> size(nodes.size());
    auto sizeOf = [&](size_t i) {
        const auto& n = nodes[i];
        if (n.parent < 0)
            return canvasSize;
        Vec2 p = size[size_t(n.parent)];
        return n.rect ? n.rect->sizeIn(p) : p;
    };
    for (int axis = 0; axis < 2; ++axis) {
        for (size_t i = 0; i < nodes.size(); ++i)
            size[i] = sizeOf(i);
        for (size_t i = nodes.size(); i-- > 0;)
            if (nodes[i].group)
                nodes[i].group->calculateLayout(axis, {size[i], scale});
        for (size_t i = 0; i < nodes.size(); ++i) {
            auto& n = nodes[i];
            size[i] = sizeOf(i);
            if (n.fitter && n.rect && n.parent >= 0) {
                n.fitter->setLayoutSelf(axis, *n.rect, size[size_t(n.parent)], scale);
                size[i] = sizeOf(i);
            }
            if (n.group)
                n.group->setLayout(axis, {size[i], scale});
        }
    }
    for (auto& n : nodes)
        if (n.scroll)
            n.scroll->afterLayout();
}

void LayoutRebuilder::forceRebuild(GameObject& object) {
    Canvas* canvas = Canvas::rootOf(object);
    if (!canvas)
        return;
    UiTree tree;
    tree.build(*canvas);
    run(tree);
}

void LayoutRebuilder::forceRebuildAll(Scene& scene) {
    std::vector<Canvas*> canvases;
    Canvas::inDrawOrder(scene, canvases);
    UiTree tree;
    for (Canvas* c : canvases) {
        tree.build(*c);
        run(tree);
    }
}

} // namespace rm::ui

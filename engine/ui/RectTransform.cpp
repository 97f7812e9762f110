#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"

#include <vector>

namespace rm::ui {

UiGeometry RectTransform::childGeometry(const UiGeometry& parent) const {
    const Rect& p = parent.local;
    Vec2 size = sizeIn({p.w, p.h});
    const Transform& tr = gameObject().transform();
    Vec2 ref{p.x + p.w * lerp(anchorMin.x, anchorMax.x, pivot.x),
             p.y + p.h * lerp(anchorMin.y, anchorMax.y, pivot.y)};
    Vec2 pv = ref + anchoredPosition + tr.localPosition.xy();
    UiGeometry g;
    g.local = {pv.x - size.x * pivot.x, pv.y - size.y * pivot.y, size.x, size.y};
    // Child frame -> parent frame is a scale about the pivot; then the parent's own mapping.
    float kx = tr.localScale.x, ky = tr.localScale.y;
    g.sx = parent.sx * kx;
    g.sy = parent.sy * ky;
    g.tx = parent.sx * pv.x * (1 - kx) + parent.tx;
    g.ty = parent.sy * pv.y * (1 - ky) + parent.ty;
    return g;
}

UiGeometry RectTransform::geometry() const {
    // Up to the root canvas, then back down through every placed node.
    std::vector<const GameObject*> chain;
    const Canvas* canvas = nullptr;
    const GameObject* top = &gameObject();
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        chain.push_back(o);
        top = o;
        if (const Canvas* c = o->getComponent<Canvas>())
            canvas = c;
    }
    if (canvas)
        top = &canvas->gameObject();
    UiGeometry g;
    if (canvas) {
        g = canvas->rootGeometry();
    } else {
        // Not under a canvas: the screen, one layout unit per pixel.
        Vec2 s = gameObject().scene().screenSize();
        g.local = {0, 0, s.x, s.y};
    }
    bool below = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (*it == top) {
            below = true;
            if (canvas)
                continue;
        }
        if (!below)
            continue;
        if (auto* rt = (*it)->getComponent<RectTransform>())
            g = rt->childGeometry(g);
    }
    return g;
}

Rect RectTransform::rect() const {
    return geometry().screenRect();
}

void RectTransform::stretch(float left, float top, float right, float bottom) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    // With the pivot anywhere, the insets fix both edges.
    sizeDelta = {-(left + right), -(top + bottom)};
    anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size, Vec2 parentSize) {
    float span =
        axis == 0 ? parentSize.x * (anchorMax.x - anchorMin.x) : parentSize.y * (anchorMax.y - anchorMin.y);
    (axis == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
}

void RectTransform::setInsetAndSizeFromParentEdge(int axis, float inset, float size) {
    if (axis == 0) {
        anchorMin.x = anchorMax.x = 0;
        sizeDelta.x = size;
        anchoredPosition.x = inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = 1;
        sizeDelta.y = size;
        anchoredPosition.y = -(inset + size * (1 - pivot.y));
    }
}

void RectTransform::setInsetFromParentEdge(int axis, float inset) {
    setInsetAndSizeFromParentEdge(axis, inset, axis == 0 ? sizeDelta.x : sizeDelta.y);
}

} // namespace rm::ui

#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace rm::ui {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get())
        return v;
    return getComponent<RectTransform>();
}

void ScrollRect::setViewport(RectTransform* r) {
    viewport_ = WeakRef<RectTransform>(r);
    ensureMask();
}

void ScrollRect::ensureMask() {
    RectTransform* v = viewport();
    if (v && !v->getComponent<RectMask>())
        v->gameObject().addComponent<RectMask>();
}

ScrollRect::Bounds ScrollRect::bounds() const {
    Bounds b;
    RectTransform* vp = viewport();
    RectTransform* c = content_.get();
    if (!vp || !c)
        return b;
    UiGeometry vg = vp->geometry();
    UiGeometry cg = c->geometry();
    Rect cs = cg.screenRect();
    Vec2 p0 = vg.toLocal({cs.x, cs.y}), p1 = vg.toLocal({cs.x + cs.w, cs.y + cs.h});
    b.content = {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
    b.view = vg.local;
    // The content's anchoredPosition is in its parent's frame, which may be scaled apart
    // from the viewport's.
    float kx = c->gameObject().transform().localScale.x;
    float parentScale = kx != 0 ? cg.sx / kx : cg.sx;
    b.toContentParent = parentScale != 0 ? vg.sx / parentScale : 1;
    b.ok = true;
    return b;
}

Vec2 ScrollRect::clampOffset(const Bounds& b) const {
    Vec2 d{};
    const Rect &v = b.view, &c = b.content;
    if (vertical) {
        float vTop = v.y + v.h, cTop = c.y + c.h;
        if (c.h <= v.h || cTop < vTop)
            d.y = vTop - cTop;
        else if (c.y > v.y)
            d.y = v.y - c.y;
    }
    if (horizontal) {
        float vRight = v.x + v.w, cRight = c.x + c.w;
        if (c.w <= v.w || c.x > v.x)
            d.x = v.x - c.x;
        else if (cRight < vRight)
            d.x = vRight - cRight;
    }
    return d;
}

void ScrollRect::clamp() {
    Bounds b = bounds();
    if (!b.ok)
        return;
    Vec2 d = clampOffset(b);
    RectTransform* c = content_.get();
    if ((d.x == 0 && d.y == 0) || !c)
        return;
    c->anchoredPosition += d * b.toContentParent;
    if (d.x != 0)
        velocity_.x = 0;
    if (d.y != 0)
        velocity_.y = 0;
}

Vec2 ScrollRect::moveContent(Vec2 delta) {
    RectTransform* c = content_.get();
    if (!c)
        return {};
    Vec2 before = c->anchoredPosition;
    if (!horizontal)
        delta.x = 0;
    if (!vertical)
        delta.y = 0;
    c->anchoredPosition += delta;
    clamp();
    Vec2 moved = c->anchoredPosition - before;
    if (moved.x != 0 || moved.y != 0)
        onValueChanged(normalizedPosition());
    return moved;
}

Vec2 ScrollRect::normalizedPosition() const {
    Bounds b = bounds();
    if (!b.ok)
        return {0, 1};
    const Rect &v = b.view, &c = b.content;
    Vec2 n{0, 1};
    if (c.w > v.w)
        n.x = std::clamp((v.x - c.x) / (c.w - v.w), 0.f, 1.f);
    if (c.h > v.h)
        n.y = std::clamp((v.y - c.y) / (c.h - v.h), 0.f, 1.f);
    return n;
}

void ScrollRect::setNormalizedPosition(Vec2 n) {
    setHorizontalNormalizedPosition(n.x);
    setVerticalNormalizedPosition(n.y);
}

void ScrollRect::setVerticalNormalizedPosition(float n) {
    setNormalizedAxis(1, n);
}

void ScrollRect::setHorizontalNormalizedPosition(float n) {
    setNormalizedAxis(0, n);
}

void ScrollRect::setNormalizedAxis(int axis, float n) {
    // Remembered for the next layout pass too: a list just filled has no size yet.
    pendingNormalized_[axis] = true;
    (axis == 0 ? pendingValue_.x : pendingValue_.y) = n;
    (axis == 0 ? velocity_.x : velocity_.y) = 0;
    Bounds b = bounds();
    RectTransform* c = content_.get();
    if (!b.ok || !c)
        return;
    float contentLen = axis == 0 ? b.content.w : b.content.h, viewLen = axis == 0 ? b.view.w : b.view.h;
    if (contentLen > viewLen) {
        float viewMin = axis == 0 ? b.view.x : b.view.y, contentMin = axis == 0 ? b.content.x : b.content.y;
        float target = viewMin - std::clamp(n, 0.f, 1.f) * (contentLen - viewLen);
        (axis == 0 ? c->anchoredPosition.x : c->anchoredPosition.y) +=
            (target - contentMin) * b.toContentParent;
    }
    clamp();
}

void ScrollRect::scrollToTop() {
    setNormalizedPosition({0, 1});
}

void ScrollRect::afterLayout() {
    bool pending[2] = {pendingNormalized_[0], pendingNormalized_[1]};
    pendingNormalized_[0] = pendingNormalized_[1] = false;
    if (pending[0])
        setHorizontalNormalizedPosition(pendingValue_.x);
    if (pending[1])
        setVerticalNormalizedPosition(pendingValue_.y);
    pendingNormalized_[0] = pendingNormalized_[1] = false;
    if (!dragging_)
        clamp();
}

void ScrollRect::Awake() {
    ensureMask();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c)
        return;
    float dt = scene().clock().deltaTime();
    if (dt <= 0)
        return;
    if (dragging_) {
        // Follow the finger's speed, smoothed over a few frames, for the glide after release.
        Vec2 now = c->anchoredPosition;
        Vec2 v = (now - lastContentPos_) / dt;
        float k = std::min(1.f, dt * 10);
        velocity_ = velocity_ + (v - velocity_) * k;
        lastContentPos_ = now;
        return;
    }
    if (!inertia) {
        velocity_ = {};
        return;
    }
    if (std::abs(velocity_.x) < 1 && std::abs(velocity_.y) < 1) {
        velocity_ = {};
        return;
    }
    velocity_ = velocity_ * std::pow(decelerationRate, dt);
    Vec2 before = c->anchoredPosition;
    Vec2 step = velocity_ * dt;
    if (!horizontal)
        step.x = 0;
    if (!vertical)
        step.y = 0;
    c->anchoredPosition += step;
    clamp();
    if (c->anchoredPosition != before)
        onValueChanged(normalizedPosition());
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content_.get();
    RectTransform* vp = viewport();
    if (!c || !vp || !isActiveAndEnabled())
        return;
    // From where the finger went down, so the content stays under it once the drag begins.
    dragStartPointer_ = vp->geometry().toLocal(e.pressPosition);
    dragStartContent_ = c->anchoredPosition;
    lastContentPos_ = c->anchoredPosition;
    velocity_ = {};
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content_.get();
    RectTransform* vp = viewport();
    if (!dragging_ || !c || !vp)
        return;
    Bounds b = bounds();
    Vec2 local = vp->geometry().toLocal(e.position);
    Vec2 delta = (local - dragStartPointer_) * b.toContentParent;
    Vec2 target = dragStartContent_;
    if (horizontal)
        target.x += delta.x;
    if (vertical)
        target.y += delta.y;
    moveContent(target - c->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled())
        return;
    Vec2 d = e.scrollDelta;
    d.y = -d.y;
    if (vertical && !horizontal) {
        if (std::abs(d.x) > std::abs(d.y))
            d.y = d.x;
        d.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(d.y) > std::abs(d.x))
            d.x = d.y;
        d.y = 0;
    }
    velocity_ = {};
    moveContent(d * scrollSensitivity);
}

} // namespace rm::ui

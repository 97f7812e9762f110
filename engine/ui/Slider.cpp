#include "engine/ui/Slider.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace rm::ui {

void Slider::setMinValue(float v) {
    min_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setMaxValue(float v) {
    max_ = v;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool on) {
    wholeNumbers_ = on;
    set(value_, true);
    updateVisuals();
}

float Slider::clampValue(float v) const {
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_)
        v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    if (min_ == max_)
        return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.f, 1.f);
}

void Slider::setNormalizedValue(float n) {
    setValue(lerp(min_, max_, std::clamp(n, 0.f, 1.f)));
}

void Slider::set(float v, bool notify) {
    float c = clampValue(v);
    if (c == value_) {
        updateVisuals();
        return;
    }
    value_ = c;
    updateVisuals();
    if (notify)
        onValueChanged(value_);
}

void Slider::setFillRect(RectTransform* r) {
    fill_ = WeakRef<RectTransform>(r);
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handle_ = WeakRef<RectTransform>(r);
    updateVisuals();
}

void Slider::updateVisuals() {
    float n = normalizedValue();
    int a = axis();
    auto at = [a](Vec2& v) -> float& { return a == 0 ? v.x : v.y; };
    if (RectTransform* f = fill_.get()) {
        Vec2 amin = f->anchorMin, amax = f->anchorMax;
        if (reversed()) {
            at(amin) = 1 - n;
            at(amax) = 1;
        } else {
            at(amin) = 0;
            at(amax) = n;
        }
        f->anchorMin = amin;
        f->anchorMax = amax;
    }
    if (RectTransform* h = handle_.get()) {
        Vec2 amin = h->anchorMin, amax = h->anchorMax;
        at(amin) = at(amax) = reversed() ? 1 - n : n;
        h->anchorMin = amin;
        h->anchorMax = amax;
    }
}

RectTransform* Slider::clickRect() const {
    // The area the handle (or the fill) travels in: its parent's rectangle.
    for (RectTransform* r : {handle_.get(), fill_.get()})
        if (r && r->gameObject().parent())
            if (auto* p = r->gameObject().parent()->getComponent<RectTransform>())
                return p;
    return getComponent<RectTransform>();
}

void Slider::setFromPointer(Vec2 screen) {
    RectTransform* area = clickRect();
    if (!area)
        return;
    UiGeometry g = area->geometry();
    Vec2 p = g.toLocal(screen) - offset_;
    const Rect& r = g.local;
    float n = axis() == 0 ? (r.w > 0 ? (p.x - r.x) / r.w : 0) : (r.h > 0 ? (p.y - r.y) / r.h : 0);
    if (reversed())
        n = 1 - n;
    setNormalizedValue(n);
}

void Slider::Awake() {
    Selectable::Awake();
    updateVisuals();
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!isInteractable())
        return;
    offset_ = {};
    RectTransform* h = handle_.get();
    RectTransform* area = clickRect();
    if (h && area && h->gameObject().activeInHierarchy() && h->rect().contains(e.position)) {
        // Grabbing the handle: keep where on it the finger is, so it does not jump.
        UiGeometry g = area->geometry();
        Vec2 centre = g.toLocal(h->rect().center());
        Vec2 p = g.toLocal(e.position);
        offset_ = p - centre;
        return;
    }
    setFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // A slider follows the finger from the first pixel.
    e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
    if (!isInteractable())
        return;
    setFromPointer(e.position);
}

} // namespace rm::ui

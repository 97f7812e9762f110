#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

namespace rm {

float evaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return t * (2 - t);
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1;
        return u * u * u + 1;
    }
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        float u = t - 1;
        return 1 + c3 * u * u * u + c1 * u * u;
    }
    }
    return t;
}

Tween& TweenManager::add(GameObject* owner, float duration) {
    auto t = std::make_unique<Tween>();
    t->id_ = next_++;
    t->owner_ = WeakRef<GameObject>(owner);
    t->duration_ = std::max(0.f, duration);
    if (!owner) {
        // Nothing could ever cancel it; a programmer error, kept from running.
        log::error("A tween without an owner was refused");
        t->killed_ = true;
    }
    Tween& ref = *t;
    (stepping_ ? added_ : tweens_).push_back(std::move(t));
    return ref;
}

Tween& TweenManager::value(GameObject* owner, float from, float to, float duration,
                           std::function<void(float)> set) {
    Tween& t = add(owner, duration);
    t.apply_ = [from, to, set = std::move(set)](float e) { set(from + (to - from) * e); };
    return t;
}

namespace {
// A tween of one field of the owner's transform: the start is read when the tween starts
// (after its delay), so a move queued behind another begins where the first one ended.
template <class T, class Field>
void bindField(std::function<void()>& onStart, std::function<void(float)>& apply, GameObject* owner, T target,
               Field field) {
    auto start = std::make_shared<T>();
    WeakRef<GameObject> w(owner);
    onStart = [w, start, field] {
        if (auto* o = w.get())
            *start = field(o->transform());
    };
    apply = [w, start, target, field](float e) {
        if (auto* o = w.get())
            field(o->transform()) = *start + (target - *start) * e;
    };
}
} // namespace

Tween& TweenManager::move(GameObject* owner, Vec3 target, float duration) {
    Tween& t = add(owner, duration);
    bindField(t.onStart_, t.apply_, owner, target, [](Transform& tr) -> Vec3& { return tr.localPosition; });
    return t;
}

Tween& TweenManager::moveX(GameObject* owner, float x, float duration) {
    Tween& t = add(owner, duration);
    bindField(t.onStart_, t.apply_, owner, x, [](Transform& tr) -> float& { return tr.localPosition.x; });
    return t;
}

Tween& TweenManager::moveY(GameObject* owner, float y, float duration) {
    Tween& t = add(owner, duration);
    bindField(t.onStart_, t.apply_, owner, y, [](Transform& tr) -> float& { return tr.localPosition.y; });
    return t;
}

Tween& TweenManager::scale(GameObject* owner, Vec3 target, float duration) {
    Tween& t = add(owner, duration);
    bindField(t.onStart_, t.apply_, owner, target, [](Transform& tr) -> Vec3& { return tr.localScale; });
    return t;
}

void TweenManager::kill(TweenId id) {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->id_ == id)
                t->killed_ = true;
}

void TweenManager::killAll(const GameObject* owner) {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->owner_.get() == owner)
                t->killed_ = true;
}

bool TweenManager::running(TweenId id) const {
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (t->id_ == id)
                return !t->killed_;
    return false;
}

size_t TweenManager::count(const GameObject* owner) const {
    size_t n = 0;
    for (auto* list : {&tweens_, &added_})
        for (auto& t : *list)
            if (!t->killed_ && (!owner || t->owner_.get() == owner))
                ++n;
    return n;
}

void TweenManager::step(float dt) {
    stepping_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_)
            continue;
        if (!t.owner_) {
            t.killed_ = true;
            continue;
        }
        float remaining = dt;
        if (t.delay_ > 0) {
            float used = std::min(t.delay_, remaining);
            t.delay_ -= used;
            remaining -= used;
            if (t.delay_ > 0)
                continue;
        }
        if (!t.started_) {
            t.started_ = true;
            if (t.onStart_)
                t.onStart_();
        }
        t.elapsed_ += remaining;
        // Frame times rarely add up to the duration exactly; a hair short is the end, not one
        // more frame at 99.99 %.
        bool done = t.elapsed_ + 1e-5f >= t.duration_;
        float frac = t.duration_ > 0 ? t.elapsed_ / t.duration_ : 1.f;
        if (t.apply_)
            t.apply_(done ? 1.f : evaluateEase(t.ease_, frac));
        if (t.killed_)
            continue; // the setter cancelled it
        if (done) {
            t.killed_ = true;
            if (t.onComplete_) {
                auto f = std::move(t.onComplete_);
                f();
            }
        }
    }
    stepping_ = false;
    std::erase_if(tweens_, [](auto& t) { return t->killed_; });
    for (auto& t : added_)
        tweens_.push_back(std::move(t));
    added_.clear();
}

} // namespace rm

#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"

#include <algorithm>

namespace rm {
namespace {
thread_local RoutineRunner* t_active = nullptr;

// Frame times are floats summed into a double clock, so 0.1 + 0.1 + 0.1 lands a hair short of
// the float 0.3 a routine asked for. A wait ends this close to its mark rather than a whole
// frame late.
constexpr double kTimeSlack = 1e-4;

EngineClock* clockForWait() {
    if (RoutineRunner* r = RoutineRunner::active())
        return &r->scene().clock();
    return Scene::current() ? &Scene::current()->clock() : nullptr;
}

void beginWait(RoutineWait& w, RoutineWait::Kind kind) {
    w.kind = kind;
    EngineClock* c = clockForWait();
    w.frame = c ? c->frameCount() : 0;
}
} // namespace

RoutineRunner* RoutineRunner::active() {
    return t_active;
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    beginWait(h.promise().wait, RoutineWait::Kind::Frame);
}

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& w = h.promise().wait;
    beginWait(w, RoutineWait::Kind::Seconds);
    EngineClock* c = clockForWait();
    w.until = (c ? c->time() : 0.0) + double(seconds);
}

void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    auto& w = h.promise().wait;
    beginWait(w, RoutineWait::Kind::Until);
    w.condition = condition;
}

void Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    RoutineRunner* r = RoutineRunner::active();
    Handle h = child.release();
    if (!r) {
        log::error("A routine was awaited outside a running routine");
        h.destroy();
        return;
    }
    r->adoptChild(parent, h);
}

RoutineRunner::~RoutineRunner() {
    for (auto& e : entries_)
        destroyEntry(*e);
    for (auto& e : added_)
        destroyEntry(*e);
}

void RoutineRunner::destroyEntry(Entry& e) {
    if (e.handle)
        e.handle.destroy();
    e.handle = {};
    while (!e.stack.empty()) {
        e.stack.back().destroy();
        e.stack.pop_back();
    }
}

void RoutineRunner::adoptChild(std::coroutine_handle<Routine::promise_type> parent, Routine::Handle child) {
    if (!current_) {
        // Awaited outside the runner: nothing can drive it.
        log::error("A routine was awaited outside a running routine");
        child.destroy();
        return;
    }
    parent.promise().wait = {};
    current_->stack.push_back(parent);
    current_->handle = child;
}

bool RoutineRunner::resume(Entry& e) {
    Entry* previous = current_;
    RoutineRunner* previousRunner = t_active;
    current_ = &e;
    t_active = this;
    bool alive = true;
    while (true) {
        Routine::Handle h = e.handle;
        h.promise().wait = {};
        h.resume();
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                log::error("A routine ended with an error: {}", ex.what());
            } catch (...) {
                log::error("A routine ended with an unknown error");
            }
            destroyEntry(e);
            alive = false;
            break;
        }
        if (e.handle != h)
            continue; // it started a child: run the child now
        if (h.done()) {
            h.destroy();
            e.handle = {};
            if (e.stack.empty()) {
                alive = false;
                break;
            }
            e.handle = e.stack.back();
            e.stack.pop_back();
            continue;
        }
        break; // waiting
    }
    current_ = previous;
    t_active = previousRunner;
    if (e.stopped)
        alive = false;
    return alive;
}

bool RoutineRunner::ready(const Entry& e) const {
    const RoutineWait& w = e.handle.promise().wait;
    // A timed wait never ends in the frame it began: a routine started in Update is resumed by
    // the same frame's step, and a zero wait must still mean "not before the next frame". A
    // condition is looked at in every step, that one included (an answer may land meanwhile).
    const bool sameFrame = scene_.clock().frameCount() <= w.frame;
    switch (w.kind) {
    case RoutineWait::Kind::None:
        return true;
    case RoutineWait::Kind::Frame:
        return !sameFrame;
    case RoutineWait::Kind::Seconds:
        return !sameFrame && scene_.clock().time() + kTimeSlack >= w.until;
    case RoutineWait::Kind::Until:
        return !w.condition || w.condition();
    }
    return true;
}

RoutineId RoutineRunner::start(Component* owner, Routine routine) {
    if (!routine.valid())
        return 0;
    auto e = std::make_unique<Entry>();
    e->id = next_++;
    e->owner = WeakRef<Component>(owner);
    e->handle = routine.release();
    RoutineId id = e->id;
    if (!resume(*e)) {
        destroyEntry(*e);
        return id;
    }
    (stepping_ ? added_ : entries_).push_back(std::move(e));
    return id;
}

void RoutineRunner::stop(RoutineId id) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e->id == id)
                e->stopped = true;
    if (!stepping_ && !current_)
        std::erase_if(entries_, [this](auto& e) {
            if (!e->stopped)
                return false;
            destroyEntry(*e);
            return true;
        });
}

void RoutineRunner::stopAll(const Component* owner) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e->owner.get() == owner || !e->owner)
                e->stopped = true;
    if (!stepping_ && !current_)
        std::erase_if(entries_, [this](auto& e) {
            if (!e->stopped)
                return false;
            destroyEntry(*e);
            return true;
        });
}

bool RoutineRunner::running(RoutineId id) const {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e->id == id && !e->stopped)
                return true;
    return false;
}

void RoutineRunner::step() {
    stepping_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (e.stopped)
            continue;
        Component* owner = e.owner.get();
        if (!owner || owner->lifecycle().destroyRequested || !owner->gameObject().activeInHierarchy()) {
            e.stopped = true;
            continue;
        }
        if (ready(e) && !resume(e))
            e.stopped = true;
    }
    stepping_ = false;
    std::erase_if(entries_, [this](auto& e) {
        if (!e->stopped)
            return false;
        destroyEntry(*e);
        return true;
    });
    for (auto& e : added_)
        entries_.push_back(std::move(e));
    added_.clear();
}

} // namespace rm

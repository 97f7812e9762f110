#include "engine/input/Input.h"

#include <algorithm>

namespace rm {

Input::Finger* Input::finger(int id, bool create) {
    for (auto& f : fingers_)
        if (f.id == id)
            return &f;
    if (!create)
        return nullptr;
    fingers_.push_back(Finger{id, false, {}, {}, {}});
    return &fingers_.back();
}

void Input::touchDown(int id, Vec2 p) {
    finger(id, true)->queue.push_back({FingerEvent::Down, p});
}
void Input::touchMove(int id, Vec2 p) {
    if (Finger* f = finger(id, false))
        f->queue.push_back({FingerEvent::Move, p});
}
void Input::touchUp(int id, Vec2 p) {
    if (Finger* f = finger(id, false))
        f->queue.push_back({FingerEvent::Up, p});
}
void Input::touchCancel(int id) {
    if (Finger* f = finger(id, false))
        f->queue.push_back({FingerEvent::Cancel, f->position});
}

void Input::mouseMove(Vec2 p) {
    mouse_ = p;
    mousePresent_ = true;
}
void Input::mouseButton(MouseButton b, bool down) {
    size_t i = size_t(b);
    if (down && !pendingButtons_[i])
        pendingButtonsDown_[i] = true;
    if (!down && pendingButtons_[i])
        pendingButtonsUp_[i] = true;
    pendingButtons_[i] = down;
}
void Input::mouseWheel(Vec2 d) {
    pendingScroll_ += d;
}
void Input::key(Key k, bool down) {
    size_t i = size_t(k);
    if (down && !pendingKeys_[i])
        pendingKeysDown_[i] = true;
    if (!down && pendingKeys_[i])
        pendingKeysUp_[i] = true;
    pendingKeys_[i] = down;
}

void Input::releaseAll() {
    for (auto& f : fingers_)
        if (f.down)
            f.queue.push_back({FingerEvent::Cancel, f.position});
    for (size_t i = 0; i < pendingButtons_.size(); ++i)
        if (pendingButtons_[i])
            mouseButton(MouseButton(i), false);
    for (size_t i = 0; i < pendingKeys_.size(); ++i)
        if (pendingKeys_[i])
            key(Key(i), false);
}

bool Input::hasPendingEvents() const {
    return std::any_of(fingers_.begin(), fingers_.end(), [](const Finger& f) { return !f.queue.empty(); });
}

void Input::beginFrame(float dt) {
    // Edges gathered since the last frame become this frame's Down/Up readings.
    buttons_ = pendingButtons_;
    buttonsDown_ = pendingButtonsDown_;
    buttonsUp_ = pendingButtonsUp_;
    pendingButtonsDown_ = {};
    pendingButtonsUp_ = {};
    keys_ = pendingKeys_;
    keysDown_ = pendingKeysDown_;
    keysUp_ = pendingKeysUp_;
    pendingKeysDown_ = {};
    pendingKeysUp_ = {};
    scroll_ = pendingScroll_;
    pendingScroll_ = {};

    touches_.clear();
    for (auto& f : fingers_) {
        Vec2 before = f.position;
        bool hadTouch = f.down;
        // One phase change per frame: a Down or an Up ends this frame's processing of the finger.
        TouchPhase phase = TouchPhase::Stationary;
        bool changed = false;
        while (!f.queue.empty()) {
            FingerEvent ev = f.queue.front();
            if (ev.kind == FingerEvent::Down) {
                if (changed)
                    break; // next frame
                if (f.down) {
                    // A press on a finger that never lifted (the platform lost the release):
                    // end the old touch now and begin the new one next frame, rather than
                    // leaving every later event of the finger stuck behind this one.
                    phase = TouchPhase::Canceled;
                    changed = true;
                    break;
                }
                f.queue.pop_front();
                f.down = true;
                f.position = ev.position;
                before = ev.position;
                phase = TouchPhase::Began;
                changed = true;
                break;
            }
            if (!f.down) {
                f.queue.pop_front();
                continue;
            }
            if (ev.kind == FingerEvent::Move) {
                f.queue.pop_front();
                f.position = ev.position;
                if (phase == TouchPhase::Stationary)
                    phase = TouchPhase::Moved;
                continue;
            }
            if (phase == TouchPhase::Moved)
                break; // report the move now, the release next frame
            f.queue.pop_front();
            f.position = ev.position;
            phase = ev.kind == FingerEvent::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            changed = true;
            break;
        }
        if (!f.down && !changed)
            continue;
        if (phase == TouchPhase::Stationary && f.position != before)
            phase = TouchPhase::Moved;
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = (phase == TouchPhase::Began || !hadTouch) ? Vec2{} : f.position - before;
        t.deltaTime = dt;
        t.phase = phase;
        touches_.push_back(t);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled)
            f.down = false;
    }
    std::erase_if(fingers_, [](const Finger& f) { return !f.down && f.queue.empty(); });
}

} // namespace rm

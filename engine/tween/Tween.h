#pragma once
// Tweens: move a position or a value over a duration with an ease curve, an optional delay
// and a completion callback. Every tween belongs to a game object; killAll(object) cancels
// them, and a tween whose object is gone ends quietly.
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace rm {

class GameObject;
class Scene;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutBack };
float evaluateEase(Ease ease, float t);

using TweenId = std::uint64_t;

class Tween {
  public:
    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    Tween& setDelay(float seconds) {
        delay_ = seconds;
        return *this;
    }
    Tween& onComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    TweenId id() const { return id_; }

  private:
    friend class TweenManager;
    TweenId id_ = 0;
    WeakRef<GameObject> owner_;
    float duration_ = 0, delay_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    std::function<void(float eased)> apply_;
    std::function<void()> onStart_;
    std::function<void()> onComplete_;
    bool started_ = false;
    bool killed_ = false;
};

class TweenManager {
  public:
    // Value from `from` to `to`; `set` receives the eased value each step and `to` at the end.
    Tween& value(GameObject* owner, float from, float to, float duration, std::function<void(float)> set);
    // Local position of the owner to `target`; the start is read when the tween starts.
    Tween& move(GameObject* owner, Vec3 target, float duration);
    Tween& moveX(GameObject* owner, float x, float duration);
    Tween& moveY(GameObject* owner, float y, float duration);
    Tween& scale(GameObject* owner, Vec3 target, float duration);

    void kill(TweenId id);
    void killAll(const GameObject* owner);
    bool running(TweenId id) const;
    size_t count(const GameObject* owner = nullptr) const;

    void step(float dt);

  private:
    Tween& add(GameObject* owner, float duration);
    std::vector<std::unique_ptr<Tween>> tweens_;
    std::vector<std::unique_ptr<Tween>> added_;
    TweenId next_ = 1;
    bool stepping_ = false;
};

} // namespace rm

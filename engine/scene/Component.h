#pragma once
// A behaviour attached to a game object. The scene calls the lifecycle callbacks in this
// order: Awake (creation) and OnEnable for every component of the scene, then Start once
// before the component's first Update, Update and LateUpdate each frame, OnDisable when the
// object or the component is switched off, OnDestroy when it is destroyed (end of frame).
#include "engine/scene/Object.h"

#include <cstdint>

namespace rm {

class GameObject;
class Transform;
class Scene;
class Routine;

using RoutineId = std::uint64_t;

class Component : public Object {
  public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Deferred routines owned by this component. They stop when the component is destroyed or
    // its object is deactivated. The routine runs at once up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    template <class T> T* getComponent() const;

    // Lifecycle callbacks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

    // Scene bookkeeping; not for game code.
    struct State {
        bool awoken = false;
        bool started = false;
        bool startQueued = false;
        bool enabledCalled = false; // OnEnable ran and OnDisable has not
        bool destroyRequested = false;
    };
    State& lifecycle() { return state_; }
    const State& lifecycle() const { return state_; }

  private:
    friend class GameObject;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    State state_;
};

} // namespace rm

// GameObject's templates need Component whole; Component::getComponent needs GameObject.
#include "engine/scene/GameObject.h"

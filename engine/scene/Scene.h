#pragma once
// The single scene: owns every game object and component, runs the frame and the lifecycle.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace rm {

class EngineClock;
class Input;
class RoutineRunner;
class TweenManager;

// A piece of the runtime that needs a hook in the frame rather than a component (the
// user-interface event system, for one). Runs in the order it was added.
class SceneSystem {
  public:
    virtual ~SceneSystem() = default;
    virtual void preUpdate(Scene&) {}  // after input, before any Update
    virtual void postUpdate(Scene&) {} // after LateUpdate, before deferred destroys
};

// Per-scene state that a module keeps beside the scene (the world layer's index of sprites,
// cameras and colliders). Created on first use, destroyed after every object of the scene.
class SceneExtension {
  public:
    virtual ~SceneExtension() = default;
};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene being run; the runtime has one at a time.
    static Scene* current();

    GameObject* createObject(std::string name, GameObject* parent = nullptr);
    // Deferred to the end of the frame (or of start()); the object stays readable until then.
    void destroy(GameObject* object);
    void destroy(Component* component);

    const std::vector<GameObject*>& roots() const { return roots_; }
    // First object with this name, depth first over the roots; active objects only unless asked.
    GameObject* find(std::string_view name, bool includeInactive = false) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (GameObject* r : roots_)
            if (T* t = r->getComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* r : roots_)
            r->getComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    size_t objectCount() const { return objects_.size(); }

    // Position of the object in a depth-first walk of the tree in sibling order (roots in
    // their order): the order in which objects are drawn and hit-tested, later on top.
    int treeOrder(const GameObject& object);
    // Changes whenever an object is created, destroyed, re-parented or reordered.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }

    // The scene's one T (a SceneExtension made from Scene&), created on first use.
    template <class T> T& extension() {
        auto it = extensions_.find(typeid(T));
        if (it == extensions_.end())
            it = extensions_.emplace(typeid(T), std::make_unique<T>(*this)).first;
        return static_cast<T&>(*it->second);
    }

    // Runs Awake and OnEnable on every component created so far, in creation order. After
    // this, a component added gets Awake at once (or when its object first becomes active).
    void start();
    bool started() const { return started_; }

    // One frame of dt seconds: Start for new components, systems' preUpdate, Update, routines,
    // tweens, LateUpdate, systems' postUpdate, deferred destroys.
    void tick(float dt);

    void setApplicationPaused(bool paused);
    void setApplicationFocus(bool focused);

    EngineClock& clock() { return *clock_; }
    Input& input() { return *input_; }
    RoutineRunner& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }

    void addSystem(SceneSystem* system) { systems_.push_back(system); }
    void removeSystem(SceneSystem* system);

    // Pixel size of the render target, set by the platform; (1920, 1080) until then.
    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size) { screenSize_ = size; }

    // Platform services by interface type (text metrics, audio, application services...).
    template <class T> void setService(T* service) { services_[typeid(T)] = service; }
    template <class T> T* service() const {
        auto it = services_.find(typeid(T));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // While one of these lives, new components wait for Awake until it ends, so a builder can
    // wire a whole subtree first (the way a template arrives fully set up).
    class DeferAwake {
      public:
        explicit DeferAwake(Scene& s) : scene_(s) { ++scene_.deferDepth_; }
        ~DeferAwake();
        DeferAwake(const DeferAwake&) = delete;
        DeferAwake& operator=(const DeferAwake&) = delete;

      private:
        Scene& scene_;
    };

    // Bookkeeping called by GameObject and Component.
    void registerComponent(Component* c);
    void onActiveChanged(GameObject& object, bool nowActive);
    void onEnabledChanged(Component& c);
    void rootOrderChanged(GameObject* object, int index);
    void detachRoot(GameObject* object);
    void attachRoot(GameObject* object, int index);

  private:
    void awaken(Component* c);
    void queueStart(Component* c);
    void runStarts();
    void flushDestroys();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> components_;
    std::vector<Component*> pendingAwake_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<SceneSystem*> systems_;
    std::unordered_map<std::type_index, void*> services_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneExtension>> extensions_;
    std::vector<GameObject*> walkScratch_;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t treeOrderVersion_ = 0;
    std::unique_ptr<EngineClock> clock_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenManager> tweens_;
    Vec2 screenSize_{1920, 1080};
    int deferDepth_ = 0;
    bool started_ = false;
    bool starting_ = false;
    bool tearingDown_ = false;
    bool componentsDirty_ = false;
};

} // namespace rm

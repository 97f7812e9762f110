#include "engine/scene/Scene.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/routine/Routine.h"
#include "engine/time/EngineClock.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace rm {
namespace {
Scene* s_current = nullptr;

// The boundary where the runtime calls game code: an exception (a failed database read, say)
// ends that callback, is logged, and the frame goes on.
template <class F> void guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log::error("{} of a component on '{}' failed: {}", what, c->gameObject().name(), e.what());
    } catch (...) {
        log::error("{} of a component on '{}' failed", what, c->gameObject().name());
    }
}
} // namespace

Scene::Scene()
    : clock_(std::make_unique<EngineClock>()), input_(std::make_unique<Input>()),
      routines_(std::make_unique<RoutineRunner>(*this)), tweens_(std::make_unique<TweenManager>()) {
    s_current = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    Scene* previous = s_current;
    s_current = this;
    for (GameObject* r : std::vector<GameObject*>(roots_))
        destroy(r);
    flushDestroys();
    routines_.reset();
    tweens_.reset();
    objects_.clear();
    extensions_.clear();
    s_current = previous == this ? nullptr : previous;
}

Scene* Scene::current() {
    return s_current;
}

GameObject* Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject* o = objects_.back().get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    hierarchyChanged();
    return o;
}

void Scene::destroy(GameObject* object) {
    if (!object || object->destroyRequested_)
        return;
    // Mark the subtree so that lookups skip it for the rest of the frame.
    std::vector<GameObject*> stack{object};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested_ = true;
        for (auto& c : o->components_)
            c->lifecycle().destroyRequested = true;
        for (GameObject* ch : o->children_)
            stack.push_back(ch);
    }
    destroyObjects_.push_back(object);
}

void Scene::destroy(Component* component) {
    if (!component || component->lifecycle().destroyRequested)
        return;
    component->lifecycle().destroyRequested = true;
    destroyComponents_.push_back(component);
}

int Scene::treeOrder(const GameObject& object) {
    if (treeOrderVersion_ != hierarchyVersion_) {
        treeOrderVersion_ = hierarchyVersion_;
        int next = 0;
        walkScratch_.assign(roots_.rbegin(), roots_.rend());
        while (!walkScratch_.empty()) {
            GameObject* o = walkScratch_.back();
            walkScratch_.pop_back();
            o->treeOrder_ = next++;
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
                walkScratch_.push_back(*it);
        }
    }
    return object.treeOrder_;
}

GameObject* Scene::find(std::string_view name, bool includeInactive) const {
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o->destroyRequested_ || (!includeInactive && !o->activeInHierarchy_))
            continue;
        if (o->name_ == name)
            return o;
        for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
            stack.push_back(*it);
    }
    return nullptr;
}

void Scene::registerComponent(Component* c) {
    components_.push_back(c);
    if (!(started_ || starting_))
        return;
    if (deferDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->gameObject().activeInHierarchy())
        awaken(c);
}

void Scene::awaken(Component* c) {
    auto& st = c->lifecycle();
    if (st.awoken || st.destroyRequested)
        return;
    st.awoken = true;
    guarded(c, "Awake", [&] { c->Awake(); });
    if (c->isActiveAndEnabled() && !st.enabledCalled) {
        st.enabledCalled = true;
        guarded(c, "OnEnable", [&] { c->OnEnable(); });
        queueStart(c);
    }
}

void Scene::queueStart(Component* c) {
    auto& st = c->lifecycle();
    if (st.started || st.startQueued)
        return;
    st.startQueued = true;
    pendingStart_.push_back(c);
}

Scene::DeferAwake::~DeferAwake() {
    if (--scene_.deferDepth_ > 0)
        return;
    if (!(scene_.started_ || scene_.starting_))
        return; // start() will wake them
    std::vector<Component*> list;
    list.swap(scene_.pendingAwake_);
    for (Component* c : list)
        if (!c->lifecycle().awoken && c->gameObject().activeInHierarchy())
            scene_.awaken(c);
}

void Scene::start() {
    if (started_)
        return;
    starting_ = true;
    pendingAwake_.clear();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->gameObject().activeInHierarchy())
            awaken(c);
    }
    starting_ = false;
    started_ = true;
    flushDestroys();
}

void Scene::onActiveChanged(GameObject& object, bool nowActive) {
    if (!(started_ || starting_))
        return;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        auto& st = c->lifecycle();
        if (nowActive) {
            if (!st.awoken) {
                if (deferDepth_ > 0)
                    pendingAwake_.push_back(c);
                else
                    awaken(c);
            } else if (c->enabled() && !st.enabledCalled && !st.destroyRequested) {
                st.enabledCalled = true;
                guarded(c, "OnEnable", [&] { c->OnEnable(); });
                queueStart(c);
            }
        } else {
            if (st.enabledCalled) {
                st.enabledCalled = false;
                guarded(c, "OnDisable", [&] { c->OnDisable(); });
            }
            // A routine does not outlive its object's deactivation, even if the object comes
            // back on before the routines run.
            routines_->stopAll(c);
        }
    }
}

void Scene::onEnabledChanged(Component& c) {
    auto& st = c.lifecycle();
    if (!st.awoken) {
        if ((started_ || starting_) && deferDepth_ == 0 && c.isActiveAndEnabled())
            awaken(&c);
        return;
    }
    if (c.isActiveAndEnabled() && !st.enabledCalled) {
        st.enabledCalled = true;
        guarded(&c, "OnEnable", [&] { c.OnEnable(); });
        queueStart(&c);
    } else if (!c.isActiveAndEnabled() && st.enabledCalled) {
        st.enabledCalled = false;
        guarded(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::runStarts() {
    for (int guard = 0; guard < 8 && !pendingStart_.empty(); ++guard) {
        std::vector<Component*> list;
        list.swap(pendingStart_);
        for (Component* c : list) {
            auto& st = c->lifecycle();
            st.startQueued = false;
            if (st.started || st.destroyRequested)
                continue;
            if (!c->isActiveAndEnabled())
                continue; // queued again when it is switched on
            st.started = true;
            guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

void Scene::tick(float dt) {
    s_current = this;
    clock_->advance(dt);
    input_->beginFrame(dt);
    runStarts();
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i])
            systems_[i]->preUpdate(*this);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->lifecycle().started && c->isActiveAndEnabled())
            guarded(c, "Update", [&] { c->Update(); });
    }
    routines_->step();
    tweens_->step(dt);
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->lifecycle().started && c->isActiveAndEnabled())
            guarded(c, "LateUpdate", [&] { c->LateUpdate(); });
    }
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i])
            systems_[i]->postUpdate(*this);
    std::erase(systems_, nullptr); // removed during the frame
    flushDestroys();
}

void Scene::setApplicationPaused(bool paused) {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->lifecycle().awoken && c->isActiveAndEnabled())
            guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
    }
}

void Scene::setApplicationFocus(bool focused) {
    if (!focused)
        input_->releaseAll();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c->lifecycle().awoken && c->isActiveAndEnabled())
            guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
    }
}

// Cleared rather than erased: the frame may be walking the list.
void Scene::removeSystem(SceneSystem* system) {
    std::replace(systems_.begin(), systems_.end(), system, static_cast<SceneSystem*>(nullptr));
}

void Scene::detachRoot(GameObject* object) {
    std::erase(roots_, object);
    hierarchyChanged();
}

void Scene::attachRoot(GameObject* object, int index) {
    if (index < 0 || size_t(index) > roots_.size())
        index = int(roots_.size());
    roots_.insert(roots_.begin() + index, object);
    hierarchyChanged();
}

void Scene::rootOrderChanged(GameObject* object, int index) {
    detachRoot(object);
    attachRoot(object, index);
}

void Scene::flushDestroys() {
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(destroyComponents_);
        for (Component* c : comps)
            destroyComponentNow(c);
        std::vector<GameObject*> objs;
        objs.swap(destroyObjects_);
        // Skip objects freed with an ancestor earlier in this batch.
        std::vector<WeakRef<GameObject>> refs(objs.begin(), objs.end());
        for (auto& r : refs)
            if (GameObject* o = r.get())
                destroyNow(o);
    }
}

void Scene::destroyComponentNow(Component* c) {
    GameObject& owner = c->gameObject();
    auto& st = c->lifecycle();
    if (st.enabledCalled) {
        st.enabledCalled = false;
        guarded(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (st.awoken)
        guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    routines_->stopAll(c);
    std::erase(components_, c);
    std::erase(pendingStart_, c);
    std::erase(pendingAwake_, c);
    std::erase_if(owner.components_, [c](auto& p) { return p.get() == c; });
}

void Scene::destroyNow(GameObject* object) {
    auto collect = [object] {
        std::vector<GameObject*> subtree;
        std::vector<GameObject*> stack{object};
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            subtree.push_back(o);
            for (GameObject* ch : o->children_)
                stack.push_back(ch);
        }
        return subtree;
    };
    // The callbacks may add components or children to the dying subtree (a component that
    // cleans up by spawning something): walk by index, and collect the subtree again after.
    std::vector<GameObject*> subtree = collect();
    for (size_t k = 0; k < subtree.size(); ++k) {
        GameObject* o = subtree[k];
        o->destroyRequested_ = true;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            auto& st = c->lifecycle();
            st.destroyRequested = true;
            if (st.enabledCalled) {
                st.enabledCalled = false;
                guarded(c, "OnDisable", [&] { c->OnDisable(); });
            }
            if (st.awoken)
                guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    subtree = collect();
    std::unordered_set<Component*> gone;
    for (GameObject* o : subtree) {
        for (auto& up : o->components_) {
            routines_->stopAll(up.get());
            gone.insert(up.get());
        }
        tweens_->killAll(o);
    }
    auto isGone = [&](Component* c) { return gone.count(c) > 0; };
    std::erase_if(components_, isGone);
    std::erase_if(pendingStart_, isGone);
    std::erase_if(pendingAwake_, isGone);
    if (object->parent_)
        std::erase(object->parent_->children_, object);
    else
        detachRoot(object);
    std::unordered_set<GameObject*> goneObjects(subtree.begin(), subtree.end());
    std::erase_if(objects_, [&](auto& p) { return goneObjects.count(p.get()) > 0; });
    hierarchyChanged();
}

} // namespace rm

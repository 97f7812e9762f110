/*
 * Drives a Scene through its frames and checks the exact order in which its components are called
 * back. Recorder components write strings such as "a.Awake" through note() into the vector that
 * g_calls points at, and take() empties that vector, so an expectation covers only the steps since
 * the previous take(). The tests expect start() to wake what was created before it, tick() to
 * deliver Start, Update and deferred destruction, and activation or enabling to call back at once.
 * Calling take() after the setup steps is therefore part of a test's logic.
 */
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rm;

namespace {
// Borrowed, not owned: it points at the running fixture's calls between SetUp and TearDown and is
// null otherwise, in which case note() drops the call.
std::vector<std::string>* g_calls = nullptr;
// The fixture's scene outlives TearDown; what it says while being torn down is not recorded.
void note(std::string call) {
    if (g_calls)
        g_calls->push_back(std::move(call));
}

struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    void Awake() override { note(tag + ".Awake"); }
    void OnEnable() override { note(tag + ".OnEnable"); }
    void Start() override { note(tag + ".Start"); }
    void Update() override { note(tag + ".Update"); }
    void OnDisable() override { note(tag + ".OnDisable"); }
    void OnDestroy() override { note(tag + ".OnDestroy"); }
    void OnApplicationPause(bool p) override { note(tag + (p ? ".Pause" : ".Resume")); }
    void OnApplicationFocus(bool f) override { note(tag + (f ? ".Focus" : ".Blur")); }
};

// Adds a second recorder to its own object from its Awake, the way a controller adds a helper.
struct Spawner : Recorder {
    using Recorder::Recorder;
    // The base Awake is recorded first, so the helper's entries land after "a.Awake". The helper
    // is a plain Recorder, not another Spawner, so the adding stops after one level.
    void Awake() override {
        Recorder::Awake();
        gameObject().addComponent<Recorder>(tag + "+");
    }
};

// Counts before it throws, so updates shows how often Update was entered even though it never
// returns normally.
struct Thrower : Component {
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("no such row");
    }
};

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    // The calls since the last take, so each step of a test reads on its own.
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    std::vector<std::string> calls;
    // Declared after calls and so destroyed before it: the vector still exists while the scene
    // tears its components down.
    Scene scene;
    static constexpr float dt = 1.f / 60;
};
using Calls = std::vector<std::string>;
} // namespace

TEST_F(LifecycleTest, EveryAwakeRunsBeforeAnyStart) {
    scene.createObject("a")->addComponent<Recorder>("a");
    scene.createObject("b")->addComponent<Recorder>("b");
    scene.start();
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                             "a.Update", "b.Update"}));
}

TEST_F(LifecycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    scene.createObject("a")->addComponent<Recorder>("a");
    scene.start();
    // Drops the Awake and OnEnable that start() caused, leaving only what the two ticks do.
    take();
    scene.tick(dt);
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"a.Start", "a.Update", "a.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsNextFrame) {
    GameObject* go = scene.createObject("a");
    scene.start();
    // Lets a frame pass with the object still empty, so the component really joins a running
    // scene.
    scene.tick(dt);
    go->addComponent<Recorder>("late");
    EXPECT_EQ(take(), (Calls{"late.Awake", "late.OnEnable"}));
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringAwakeWakesAtOnce) {
    scene.createObject("a")->addComponent<Spawner>("a");
    scene.start();
    // The helper's Awake and OnEnable both run inside the Awake of "a", which is why they come
    // before "a.OnEnable".
    EXPECT_EQ(take(), (Calls{"a.Awake", "a+.Awake", "a+.OnEnable", "a.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenTheObjectFirstBecomesActive) {
    GameObject* parent = scene.createObject("parent");
    GameObject* child = scene.createObject("child", parent);
    // Only the parent is switched off; the child's own flag is never touched, so its silence shows
    // that inactivity is inherited.
    parent->setActive(false);
    child->addComponent<Recorder>("c");
    scene.start();
    scene.tick(dt);
    EXPECT_TRUE(take().empty());
    parent->setActive(true);
    EXPECT_EQ(take(), (Calls{"c.Awake", "c.OnEnable"}));
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"c.Start", "c.Update"}));
    // Awake does not come again on the next activation.
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(take(), (Calls{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, OnEnableAndOnDisableFollowTheActiveAndEnabledFlags) {
    GameObject* parent = scene.createObject("parent");
    auto* r = scene.createObject("child", parent)->addComponent<Recorder>("c");
    scene.start();
    scene.tick(dt);
    take();

    struct Step {
        const char* what;
        std::function<void()> act;
        Calls want;
    };
    // The steps build on each other and must stay in this order. A callback is due only when the
    // combined state, object active and component enabled, changes: after "parent off" and
    // "disable while inactive", turning the parent on still leaves the component disabled, so
    // nothing is called until "enable".
    std::vector<Step> steps{
        {"parent off", [&] { parent->setActive(false); }, {"c.OnDisable"}},
        {"disable while inactive", [&] { r->setEnabled(false); }, {}},
        {"parent on, still disabled", [&] { parent->setActive(true); }, {}},
        {"enable", [&] { r->setEnabled(true); }, {"c.OnEnable"}},
        {"enable again", [&] { r->setEnabled(true); }, {}},
        {"disable", [&] { r->setEnabled(false); }, {"c.OnDisable"}},
        {"enable", [&] { r->setEnabled(true); }, {"c.OnEnable"}},
    };
    for (auto& s : steps) {
        s.act();
        EXPECT_EQ(take(), s.want) << s.what;
    }
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"c.Update"})); // no second Start after re-enabling
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyWhenEnabled) {
    auto* r = scene.createObject("a")->addComponent<Recorder>("a");
    // Disabled before start(), so Awake comes without OnEnable. Enabling it later gives OnEnable
    // at once, while Start waits for the next tick.
    r->setEnabled(false);
    scene.start();
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"a.Awake"}));
    r->setEnabled(true);
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DeferAwakeHoldsAwakeUntilTheBuilderEnds) {
    scene.start();
    {
        // Holds nest: the end of the inner scope releases nothing while this one lives, and its
        // own end wakes both components, the root's before the button's.
        Scene::DeferAwake hold(scene);
        GameObject* root = scene.createObject("popup");
        root->addComponent<Recorder>("root");
        {
            Scene::DeferAwake inner(scene);
            scene.createObject("button", root)->addComponent<Recorder>("button");
        }
        EXPECT_TRUE(take().empty()) << "the inner scope ending must not wake anything";
    }
    EXPECT_EQ(take(), (Calls{"root.Awake", "root.OnEnable", "button.Awake", "button.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndTakesTheChildren) {
    GameObject* parent = scene.createObject("parent");
    parent->addComponent<Recorder>("p");
    scene.createObject("child", parent)->addComponent<Recorder>("c");
    scene.createObject("other")->addComponent<Recorder>("o");
    scene.start();
    scene.tick(dt);
    take();

    // Only marks the parent and its subtree. The objects stay allocated and counted, so the
    // pointer is usable until the next tick() finishes; after that tick, parent must not be
    // touched.
    scene.destroy(parent);
    EXPECT_EQ(scene.objectCount(), 3u) << "still readable until the frame ends";
    EXPECT_EQ(parent->name(), "parent");
    EXPECT_EQ(scene.find("child"), nullptr) << "but no longer found";
    EXPECT_TRUE(take().empty());

    scene.tick(dt);
    Calls got = take();
    // The doomed components do not update in their last frame; both get OnDisable then OnDestroy.
    Calls want{"o.Update", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"};
    EXPECT_EQ(got, want);
    EXPECT_EQ(scene.objectCount(), 1u);
    ASSERT_EQ(scene.roots().size(), 1u);
    EXPECT_EQ(scene.roots()[0]->name(), "other");
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = scene.createObject("a");
    auto* r = go->addComponent<Recorder>("r");
    go->addComponent<Recorder>("keep");
    scene.start();
    scene.tick(dt);
    take();
    scene.destroy(r);
    // The lookup skips a component as soon as it is marked, although its OnDisable and OnDestroy
    // only come at the end of the next tick, after "keep.Update".
    const Recorder* found = go->getComponent<Recorder>();
    ASSERT_NE(found, nullptr) << "the component that stays is still found";
    EXPECT_EQ(found->tag, "keep") << "a doomed component is not found";
    scene.tick(dt);
    EXPECT_EQ(take(), (Calls{"keep.Update", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(go->components().size(), 1u);
}

TEST_F(LifecycleTest, ComponentAddedToADyingObjectDuringOnDestroyIsFreedWithIt) {
    // Grows the tree while it is being torn down: a new component on the dying object and a new
    // child object beneath it. Destruction that covered only what existed when it began would
    // leave these behind.
    struct AddsOnDestroy : Component {
        void OnDestroy() override {
            gameObject().addComponent<Recorder>("added");
            scene().createObject("spawned", &gameObject());
        }
    };
    GameObject* go = scene.createObject("a");
    go->addComponent<AddsOnDestroy>();
    go->addComponent<Recorder>("r");
    scene.start();
    scene.tick(dt);
    scene.destroy(go);
    scene.tick(dt);
    // Zero means the object "spawned" from inside OnDestroy went in the same tick as its parent.
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_TRUE(scene.roots().empty());
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachActiveComponentsOnly) {
    scene.createObject("a")->addComponent<Recorder>("a");
    GameObject* off = scene.createObject("off");
    off->addComponent<Recorder>("off");
    scene.start();
    // Switched off only after start() has woken it, so its silence below comes from being inactive
    // and not from never having been awake.
    off->setActive(false);
    scene.tick(dt);
    take();
    scene.setApplicationPaused(true);
    scene.setApplicationPaused(false);
    scene.setApplicationFocus(false);
    scene.setApplicationFocus(true);
    EXPECT_EQ(take(), (Calls{"a.Pause", "a.Resume", "a.Blur", "a.Focus"}));
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
    test::LogCapture log;
    auto* t = scene.createObject("broken")->addComponent<Thrower>();
    // Created after the broken object, so its Update is expected to follow the throw within the
    // same frame.
    scene.createObject("b")->addComponent<Recorder>("b");
    scene.start();
    take();
    scene.tick(dt);
    scene.tick(dt);
    // Two ticks, two entries: a component that throws stays in the update loop and is not
    // disabled.
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(take(), (Calls{"b.Start", "b.Update", "b.Update"}));
    // The message joins the object's name with the exception's what() text, and it is logged once
    // per failing frame, without merging repeats.
    EXPECT_EQ(log.count("Update of a component on 'broken' failed: no such row"), 2u);
}

TEST_F(LifecycleTest, SceneTeardownDestroysEverything) {
    {
        // A local scene is used because the fixture's own is destroyed after TearDown has cleared
        // g_calls, when nothing would be recorded.
        Scene s;
        s.createObject("a")->addComponent<Recorder>("a");
        s.start();
        take();
    }
    EXPECT_EQ(take(), (Calls{"a.OnDisable", "a.OnDestroy"}));
}

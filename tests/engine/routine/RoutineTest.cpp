#include "engine/routine/Routine.h"

#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

using namespace rm;

namespace {

// Notes when the coroutine frame holding it is destroyed, so a test can see that a stopped
// routine was freed and not merely left suspended.
struct FrameGuard {
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

struct Host : Component {
    std::vector<std::string> log;
    std::uint64_t frame() { return scene().clock().frameCount(); }
    void note(const std::string& what) { log.push_back(what + "@" + std::to_string(frame())); }

    Routine frames(int n) {
        for (int i = 0; i < n; ++i) {
            note("step" + std::to_string(i));
            co_await NextFrame{};
        }
        note("end");
    }
    Routine seconds(float s) {
        note("wait");
        co_await WaitSeconds{s};
        note("done");
    }
    Routine until(const bool* flag) {
        co_await WaitUntil{[flag] { return *flag; }};
        note("flag");
    }
    Routine child() {
        note("child");
        co_await NextFrame{};
        co_await NextFrame{};
        note("child end");
    }
    Routine parent() {
        note("parent");
        co_await child();
        note("parent after");
    }
    Routine guarded(bool* freed, int* steps) {
        FrameGuard g{freed};
        while (true) {
            ++*steps;
            co_await NextFrame{};
        }
    }
    Routine throwsAfterAFrame() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
    Routine throwingChild() {
        co_await NextFrame{};
        throw std::runtime_error("child boom");
    }
    Routine parentOfThrower() {
        co_await throwingChild();
        note("parent went on");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() {
        go = scene.createObject("host");
        host = go->addComponent<Host>();
        scene.start();
    }
    void ticks(int n, float dt = 1.f / 60) {
        for (int i = 0; i < n; ++i)
            scene.tick(dt);
    }
    Scene scene;
    GameObject* go;
    Host* host;
};
using Log = std::vector<std::string>;
} // namespace

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    scene.tick(0.1f); // frame 1
    host->startRoutine(host->frames(2));
    ticks(3);
    EXPECT_EQ(host->log, (Log{"step0@1", "step1@2", "end@3"}));
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineTest, WaitSecondsCountsEngineTimeAndNeverEndsInTheFrameItBegan) {
    struct Case {
        float dt, wait;
        int framesUntilDone;
    };
    // 0.3 s at 0.1 s frames is three frames even though three float tenths add up to a hair
    // under the float 0.3.
    for (Case c : std::vector<Case>{
             {0.1f, 0.3f, 3}, {1.f / 60, 0.5f, 30}, {0.25f, 0.1f, 1}, {0.1f, 0.f, 1}, {0.1f, 0.35f, 4}}) {
        Scene s;
        auto* h = s.createObject("h")->addComponent<Host>();
        s.start();
        s.tick(c.dt);
        h->startRoutine(h->seconds(c.wait));
        int frames = 0;
        while (h->log.size() < 2 && frames < 1000) {
            s.tick(c.dt);
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << "wait " << c.wait << " at dt " << c.dt;
    }
}

TEST_F(RoutineTest, WaitUntilResumesOnTheFirstFrameTheConditionHolds) {
    bool flag = false;
    host->startRoutine(host->until(&flag));
    ticks(3);
    EXPECT_TRUE(host->log.empty());
    flag = true;
    ticks(1);
    EXPECT_EQ(host->log, (Log{"flag@4"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
    scene.tick(0.1f);
    host->startRoutine(host->parent());
    ticks(3);
    EXPECT_EQ(host->log, (Log{"parent@1", "child@1", "child end@3", "parent after@3"}));
}

TEST_F(RoutineTest, DestroyingTheComponentStopsAndFreesItsRoutines) {
    bool freed = false;
    int steps = 0;
    host->startRoutine(host->guarded(&freed, &steps));
    ticks(2);
    EXPECT_EQ(steps, 3);
    scene.destroy(host);
    ticks(1); // the destroy lands at the end of this frame
    int atDestroy = steps;
    ticks(3);
    EXPECT_EQ(steps, atDestroy);
    EXPECT_TRUE(freed);
    EXPECT_EQ(scene.routines().count(), 0u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesEvenIfItComesBackAtOnce) {
    bool freed = false;
    int steps = 0;
    host->startRoutine(host->guarded(&freed, &steps));
    ticks(1);
    go->setActive(false);
    go->setActive(true);
    ticks(3);
    EXPECT_EQ(steps, 2) << "started, then one frame";
    EXPECT_TRUE(freed);
    // An inactive object cannot start one either.
    go->setActive(false);
    EXPECT_EQ(host->startRoutine(host->frames(1)), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
    bool freedA = false, freedB = false;
    int a = 0, b = 0;
    RoutineId ia = host->startRoutine(host->guarded(&freedA, &a));
    RoutineId ib = host->startRoutine(host->guarded(&freedB, &b));
    EXPECT_TRUE(scene.routines().running(ia));
    host->stopRoutine(ia);
    ticks(2);
    EXPECT_FALSE(scene.routines().running(ia));
    EXPECT_TRUE(scene.routines().running(ib));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 3);
    EXPECT_TRUE(freedA);
    EXPECT_FALSE(freedB);
    host->stopAllRoutines(); // before the flags it writes to go out of scope
    EXPECT_TRUE(freedB);
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
    test::LogCapture log;
    bool freed = false;
    int steps = 0;
    host->startRoutine(host->throwsAfterAFrame());
    host->startRoutine(host->guarded(&freed, &steps));
    host->startRoutine(host->parentOfThrower());
    ticks(3);
    EXPECT_EQ(steps, 4);
    EXPECT_TRUE(log.contains("A routine ended with an error: boom"));
    EXPECT_TRUE(log.contains("A routine ended with an error: child boom"));
    EXPECT_TRUE(host->log.empty()) << "the parent of a failed routine does not go on";
    EXPECT_EQ(scene.routines().count(), 1u);
    host->stopAllRoutines();
}

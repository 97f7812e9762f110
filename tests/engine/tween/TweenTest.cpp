/*
 * Checks the easing curves and the tweens that a scene runs from tick(). A tween is started for an
 * owner object, takes its ease, delay and completion through chained calls, and then passes values
 * to a callback or moves the owner on later ticks. It ends by reaching its target, by killAll() or
 * with the destruction of its owner, and only the first of these runs the completion.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

namespace {
class TweenTest : public ::testing::Test {
  protected:
    TweenTest() {
        go = scene.createObject("camera");
        scene.start();
    }
    Scene scene;
    GameObject* go;
    TweenManager& tweens() { return scene.tweens(); }
};
} // namespace

TEST(EaseTest, ValuesAtAQuarterAndAHalf) {
    struct Case {
        Ease ease;
        float atQuarter, atHalf;
    };
    // At a quarter, InQuad gives 0.25 squared = 0.0625, OutQuad gives 1 - 0.75 squared = 0.4375,
    // and InOutQuad gives 2 * 0.0625 = 0.125.
    for (Case c : std::vector<Case>{{Ease::Linear, 0.25f, 0.5f},
                                    {Ease::InQuad, 0.0625f, 0.25f},
                                    {Ease::OutQuad, 0.4375f, 0.75f},
                                    {Ease::InOutQuad, 0.125f, 0.5f}}) {
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0.25f), c.atQuarter) << int(c.ease);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0.5f), c.atHalf) << int(c.ease);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 0.f), 0.f) << int(c.ease);
        EXPECT_FLOAT_EQ(evaluateEase(c.ease, 1.f), 1.f) << int(c.ease);
    }
    // The second half mirrors the first: 1 - 2 * 0.25 squared = 0.875.
    EXPECT_FLOAT_EQ(evaluateEase(Ease::InOutQuad, 0.75f), 0.875f);
    EXPECT_FLOAT_EQ(evaluateEase(Ease::Linear, 2.f), 1.f) << "clamped";
}

TEST_F(TweenTest, ValueStepsThroughTheEaseAndEndsExactlyOnTheTarget) {
    std::vector<float> seen;
    // With InQuad the value is 10 + 10 * t * t, so t = 0.25 gives 10.625 and t = 0.75 gives
    // 15.625. The fifth tick comes after the end and must not call back.
    tweens().value(go, 10, 20, 1.f, [&](float v) { seen.push_back(v); }).setEase(Ease::InQuad);
    for (int i = 0; i < 5; ++i)
        scene.tick(0.25f);
    ASSERT_EQ(seen.size(), 4u) << "nothing after the end";
    EXPECT_FLOAT_EQ(seen[0], 10.625f);
    EXPECT_FLOAT_EQ(seen[1], 12.5f);
    EXPECT_FLOAT_EQ(seen[2], 15.625f);
    // Compared exactly, since the last step must deliver the target itself and not an interpolated
    // value close to it.
    EXPECT_EQ(seen[3], 20.f);
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheLeftoverTimeCounts) {
    go->transform().localPosition = {0, 0, -10};
    tweens().moveX(go, 4, 1.f).setEase(Ease::Linear).setDelay(0.5f);
    scene.tick(0.25f);
    EXPECT_EQ(go->transform().localPosition.x, 0.f);
    go->transform().localPosition.x = 2; // the start is read when the delay is over
    // 0.75 s have passed, 0.5 s of them delay. The remaining quarter gives 2 + (4 - 2) * 0.25 =
    // 2.5.
    scene.tick(0.5f);
    EXPECT_FLOAT_EQ(go->transform().localPosition.x, 2.5f); // 0.25 s into the move from 2
    EXPECT_EQ(go->transform().localPosition.z, -10.f);
}

TEST_F(TweenTest, CompletionRunsOnceAtTheEndEvenWhenFrameTimesDoNotAddUpExactly) {
    int completed = 0;
    float last = -1;
    tweens().value(go, 0, 1, 0.3f, [&](float v) { last = v; }).setEase(Ease::Linear).onComplete([&] {
        ++completed;
    });
    // Three float steps of 0.1 need not add up to exactly 0.3, and a strict comparison could hold
    // the end back by a frame.
    for (int i = 0; i < 3; ++i)
        scene.tick(0.1f);
    EXPECT_EQ(completed, 1) << "three tenths make 0.3 s";
    EXPECT_EQ(last, 1.f);
    scene.tick(0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, KillAllOnAnObjectCancelsOnlyItsTweensWithoutCompletion) {
    GameObject* other = scene.createObject("other");
    int completed = 0;
    tweens().move(go, {5, 5, 0}, 1.f).onComplete([&] { ++completed; });
    tweens().value(go, 0, 1, 1.f, [](float) {}).onComplete([&] { ++completed; });
    TweenId kept = tweens().moveY(other, 3, 0.5f).id();
    scene.tick(0.1f);
    EXPECT_EQ(tweens().count(go), 2u);
    tweens().killAll(go);
    // Killing leaves the object where the tween had brought it, neither put back nor moved on to
    // the target.
    Vec3 at = go->transform().localPosition;
    // Long enough for the killed tweens to have finished too, so a survivor would show as movement
    // or as a completion.
    scene.tick(1.f);
    EXPECT_EQ(go->transform().localPosition, at);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tweens().running(kept)) << "finished";
    EXPECT_EQ(other->transform().localPosition.y, 3.f);
}

TEST_F(TweenTest, ATweenWhoseObjectIsDestroyedEndsQuietly) {
    int completed = 0, steps = 0;
    tweens().value(go, 0, 1, 1.f, [&](float) { ++steps; }).onComplete([&] { ++completed; });
    scene.tick(0.25f);
    scene.destroy(go);
    scene.tick(0.25f); // the object goes at the end of this frame
    // Read after the frame in which the object goes, so the test does not depend on whether the
    // tween still stepped in it.
    int before = steps;
    scene.tick(1.f);
    EXPECT_EQ(steps, before);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(TweenTest, ATweenStartedFromACompletionRunsFromTheNextFrame) {
    std::vector<float> second;
    tweens().value(go, 0, 1, 0.5f, [](float) {}).onComplete([&] {
        tweens().value(go, 0, 1, 0.5f, [&](float v) { second.push_back(v); }).setEase(Ease::Linear);
    });
    // The second tween is created while this frame's tweens run. Given the same 0.5 s it would be
    // over at once, so it has to wait for the next tick.
    scene.tick(0.5f);
    EXPECT_TRUE(second.empty());
    scene.tick(0.25f);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_FLOAT_EQ(second[0], 0.5f);
}

TEST_F(TweenTest, ATweenWithoutAnOwnerIsRefusedAndSaysSo) {
    test::LogCapture log;
    int steps = 0;
    // The owner is what killAll() and destruction go by to end a tween, so one without an owner is
    // turned down with a log message and its callback does not run.
    tweens().value(nullptr, 0, 1, 1.f, [&](float) { ++steps; });
    scene.tick(0.5f);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(log.contains("tween without an owner"));
}

/*
 * Feeds raw touch, key, button and wheel calls into an Input and reads back what the next frame
 * shows. The fixture's frame() divides the two: calls made before it are read after it. A finger
 * shows one phase per frame, so a quick press and release is spread over several frames, while
 * both edges of a key can share one. The tests depend on this order of feeding, frame and reading.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rm;

namespace {
class InputTest : public ::testing::Test {
  protected:
    void frame() { in.beginFrame(1.f / 60); }
    // The phase of the one touch this frame, failing when there is not exactly one.
    TouchPhase onlyPhase() {
        EXPECT_EQ(in.touchCount(), 1);
        // EXPECT_EQ does not leave the function, so the count is tested again before index 0 is
        // read. Canceled is only a filler here: the test has failed by then, even if the caller
        // expects Canceled.
        return in.touchCount() == 1 ? in.getTouch(0).phase : TouchPhase::Canceled;
    }
    Input in;
};
} // namespace

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesShowsBeganThenEnded) {
    in.touchDown(0, {100, 200});
    in.touchUp(0, {100, 200});
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).position, (Vec2{100, 200}));
    // The release came in before the first frame but is held until this one, otherwise the press
    // would never be seen.
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Ended);
    frame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST_F(InputTest, MovesGiveTheirDeltaSinceThePreviousFrame) {
    in.touchDown(3, {10, 10});
    frame();
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{0, 0}));
    in.touchMove(3, {15, 12});
    in.touchMove(3, {20, 30});
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Moved);
    EXPECT_EQ(in.getTouch(0).fingerId, 3);
    EXPECT_EQ(in.getTouch(0).position, (Vec2{20, 30}));
    // Both moves fold into one, measured from the last frame and not from the point between:
    // (20,30) - (10,10) = (10,20).
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{10, 20}));
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Stationary);
    EXPECT_EQ(in.getTouch(0).deltaPosition, (Vec2{0, 0}));
}

TEST_F(InputTest, AMoveAndReleaseInOneGapReportTheMoveFirst) {
    in.touchDown(0, {0, 0});
    frame();
    in.touchMove(0, {5, 0});
    in.touchUp(0, {6, 0});
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Moved);
    // The position goes with the phase shown, so it is still (5,0) although the release at (6,0)
    // is already waiting.
    EXPECT_EQ(in.getTouch(0).position, (Vec2{5, 0}));
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Ended);
    EXPECT_EQ(in.getTouch(0).position, (Vec2{6, 0}));
}

TEST_F(InputTest, TwoFingersKeepTheirIds) {
    in.touchDown(0, {0, 0});
    in.touchDown(1, {50, 0});
    frame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.getTouch(0).fingerId, 0);
    EXPECT_EQ(in.getTouch(1).fingerId, 1);
    in.touchUp(0, {0, 0});
    // Finger 0 shows its end in this frame and is gone in the next. Finger 1 then moves to index
    // 0, so an index must not be kept as if it were a finger id.
    frame();
    in.touchMove(1, {60, 0});
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Moved);
    EXPECT_EQ(in.getTouch(0).fingerId, 1);
}

TEST_F(InputTest, ASecondDownOnAFingerThatIsDownEndsTheFirstTouchInsteadOfStickingTheQueue) {
    // A platform that lost the release (focus changed mid-touch) sends the next press anyway.
    in.touchDown(0, {0, 0});
    frame();
    in.touchDown(0, {40, 40});
    in.touchUp(0, {40, 40});
    frame();
    // The second press cancels the old touch first; the new press and its release follow in the
    // next two frames.
    EXPECT_EQ(onlyPhase(), TouchPhase::Canceled);
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Began);
    EXPECT_EQ(in.getTouch(0).position, (Vec2{40, 40}));
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Ended);
    EXPECT_FALSE(in.hasPendingEvents());
}

TEST_F(InputTest, KeyAndButtonEdgesLastExactlyOneFrame) {
    in.key(Key::W, true);
    in.mouseButton(MouseButton::Right, true);
    frame();
    EXPECT_TRUE(in.getKeyDown(Key::W));
    EXPECT_TRUE(in.getKey(Key::W));
    EXPECT_TRUE(in.getMouseButtonDown(MouseButton::Right));
    in.key(Key::W, true); // auto-repeat is not a new press
    frame();
    EXPECT_FALSE(in.getKeyDown(Key::W));
    EXPECT_TRUE(in.getKey(Key::W));
    EXPECT_FALSE(in.getMouseButtonDown(MouseButton::Right));
    EXPECT_TRUE(in.getMouseButton(MouseButton::Right));
    in.key(Key::W, false);
    in.mouseButton(MouseButton::Right, false);
    frame();
    EXPECT_TRUE(in.getKeyUp(Key::W));
    EXPECT_FALSE(in.getKey(Key::W));
    EXPECT_TRUE(in.getMouseButtonUp(MouseButton::Right));
    frame();
    EXPECT_FALSE(in.getKeyUp(Key::W));
    EXPECT_FALSE(in.getMouseButtonUp(MouseButton::Right));
}

TEST_F(InputTest, ATapOfAKeyBetweenFramesShowsBothEdgesOnce) {
    in.key(Key::Escape, true);
    in.key(Key::Escape, false);
    frame();
    EXPECT_TRUE(in.getKeyDown(Key::Escape));
    // Unlike touch phases, both edges show in the same frame, with the key already reading as up.
    EXPECT_TRUE(in.getKeyUp(Key::Escape));
    EXPECT_FALSE(in.getKey(Key::Escape));
    frame();
    EXPECT_FALSE(in.getKeyDown(Key::Escape));
    EXPECT_FALSE(in.getKeyUp(Key::Escape));
}

TEST_F(InputTest, WheelAddsUpBetweenFramesAndResets) {
    in.mouseWheel({0, 1});
    in.mouseWheel({0, 2});
    frame();
    EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0, 3}));
    frame();
    EXPECT_EQ(in.mouseScrollDelta(), (Vec2{0, 0}));
}

TEST_F(InputTest, ReleaseAllCancelsTouchesAndLetsGoOfKeys) {
    in.touchDown(0, {1, 1});
    in.key(Key::A, true);
    frame();
    // Like any other input, the release is read after the next frame: the touch is shown once as
    // Canceled before it disappears.
    in.releaseAll();
    frame();
    EXPECT_EQ(onlyPhase(), TouchPhase::Canceled);
    EXPECT_TRUE(in.getKeyUp(Key::A));
    EXPECT_FALSE(in.getKey(Key::A));
    frame();
    EXPECT_EQ(in.touchCount(), 0);
}

/*
 * Checks world position, scale and rotation through a tree of three objects with offsets, scales
 * and a quarter turn, then the way back from world to local.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace rm;

namespace {
// The tolerance is needed because a quarter turn in floating point leaves tiny remainders where
// the exact result is 0.
void expectNear(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4) << what;
}
} // namespace

TEST(TransformTest, WorldPlacementComposesScaleThenTurnThenMoveThroughTheParents) {
    Scene scene;
    GameObject* yard = scene.createObject("yard");
    GameObject* ramp = scene.createObject("ramp", yard);
    GameObject* car = scene.createObject("car", ramp);
    yard->transform().localPosition = {10, 0, 1};
    yard->transform().localScale = {2, 2, 1};
    ramp->transform().localPosition = {1, 0, 0};
    ramp->transform().localEulerAngles.z = 90;
    ramp->transform().localScale = {1, 3, 1};
    car->transform().localPosition = {1, 0, 0};

    // The car sits 1 along the ramp's x, which the quarter turn points up the yard's y; the
    // yard doubles it: (10 + 2, 0 + 2).
    expectNear(car->transform().position(), {12, 2, 1}, "position");
    // Scales multiply axis by axis, {2, 2, 1} times {1, 3, 1}. The ramp's turn does not swap x and
    // y.
    expectNear(car->transform().lossyScale(), {2, 6, 1}, "scale");
    EXPECT_FLOAT_EQ(car->transform().worldRotationZ(), 90);

    Transform::WorldPose pose = car->transform().worldPose();
    expectNear(pose.position, car->transform().position(), "pose position");
    expectNear(pose.lossyScale, car->transform().lossyScale(), "pose scale");
    EXPECT_FLOAT_EQ(pose.rotationZ, 90);

    expectNear(car->transform().inverseTransformPoint({12, 2, 1}), {0, 0, 0}, "inverse");
    // The target is the yard's origin, so both parents must be undone: the car's local position
    // becomes (0, 1/3, 0).
    car->transform().setPosition({10, 0, 1});
    expectNear(car->transform().position(), {10, 0, 1}, "set world position");
}

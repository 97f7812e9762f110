#include "ui/camera/CameraManager.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/world/Camera2D.h"
#include "support/CaseName.h"
#include "ui/camera/OrthographicZoomStrategy.h"
#include "ui/camera/PerspectiveZoomStrategy.h"
#include "ui/input/KeyboardInputManager.h"
#include "ui/input/MouseInputManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

using namespace rm;
using namespace rm::ui;

namespace {

constexpr float kDt = 1.f / 60;

// A rig whose child holds the camera, fed by both input sources.
class RigFixture : public ::testing::Test {
  protected:
    void build(bool orthographic = true) {
        GameObject* rigObject = scene.createObject("CameraRig");
        rig = rigObject->addComponent<CameraManager>();
        rig->orthographic = orthographic;
        rig->minBounds = {-3, -3};
        rig->maxBounds = {3, 3};
        cam = scene.createObject("Camera", rigObject)->addComponent<Camera2D>();
        scene.createObject("Keyboard")->addComponent<KeyboardInputManager>();
        scene.createObject("Mouse")->addComponent<MouseInputManager>();
        scene.start();
    }
    void frame() { scene.tick(kDt); }
    Vec3 rigPos() const { return rig->transform().localPosition; }

    Scene scene;
    CameraManager* rig = nullptr;
    Camera2D* cam = nullptr;
};

TEST_F(RigFixture, AtCreationTheCameraSitsAboveAndBehindAndLooksDownAtTheRig) {
    build();
    EXPECT_EQ(rig->cam(), cam);
    EXPECT_EQ(cam->transform().localPosition, Vec3(0, 14, -10));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    EXPECT_NE(dynamic_cast<OrthographicZoomStrategy*>(rig->zoomStrategy()), nullptr);
    // Looking at (0, 2, 0) from (0, 14, -10): 12 down over 10 ahead.
    EXPECT_NEAR(cam->transform().localEulerAngles.x, std::atan2(12.f, 10.f) * 180 / std::numbers::pi_v<float>,
                1e-3f);
    EXPECT_NEAR(cam->transform().localEulerAngles.y, 0, 1e-4f);
}

TEST_F(RigFixture, HoldingWAndSTogetherLeavesTheRigWhereItIs) {
    build();
    scene.input().key(Key::W, true);
    scene.input().key(Key::S, true);
    frame();
    frame();
    EXPECT_EQ(rigPos(), Vec3());
    EXPECT_EQ(rig->frameMove, Vec3());
}

struct KeyCase {
    Key key;
    Vec3 move;    // per second, in rig axes before speeds
    float rotate; // degrees per second
    float size;   // orthographic size after one frame
};

class RigKeys : public RigFixture, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(RigKeys, EachKeyMovesTurnsOrZoomsTheRigForAFrame) {
    build();
    scene.input().key(GetParam().key, true);
    frame();
    EXPECT_NEAR(rigPos().x, GetParam().move.x * 5 * kDt, 1e-5f);
    EXPECT_NEAR(rigPos().z, GetParam().move.z * 5 * kDt, 1e-5f);
    EXPECT_NEAR(rig->transform().localEulerAngles.y, GetParam().rotate * kDt, 1e-4f);
    EXPECT_NEAR(cam->orthographicSize, GetParam().size, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, RigKeys,
    ::testing::Values(KeyCase{Key::W, {0, 0, 1}, 0, 5}, KeyCase{Key::S, {0, 0, -1}, 0, 5},
                      KeyCase{Key::A, {-1, 0, 0}, 0, 5}, KeyCase{Key::D, {1, 0, 0}, 0, 5},
                      KeyCase{Key::E, {}, -45, 5}, KeyCase{Key::Q, {}, 45, 5},
                      KeyCase{Key::Z, {}, 0, 5 - 4 * kDt}, KeyCase{Key::X, {}, 0, 5 + 4 * kDt}),
    [](const auto& i) {
        return test::CaseName(std::string(1, char('A' + (int(i.param.key) - int(Key::A)))));
    });

TEST_F(RigFixture, TheRigStaysInsideItsBoundsAndTheZoomInsideItsLimits) {
    build();
    scene.input().key(Key::D, true);
    scene.input().key(Key::W, true);
    scene.input().key(Key::Z, true);
    for (int i = 0; i < 120; ++i)
        frame();
    EXPECT_FLOAT_EQ(rigPos().x, 3);
    EXPECT_FLOAT_EQ(rigPos().z, 3);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);
}

TEST_F(RigFixture, AfterATurnForwardIsTheRigsOwnForward) {
    build();
    rig->transform().localEulerAngles.y = 90;
    scene.input().key(Key::W, true);
    frame();
    EXPECT_NEAR(rigPos().x, 5 * kDt, 1e-5f);
    EXPECT_NEAR(rigPos().z, 0, 1e-5f);
}

TEST_F(RigFixture, DisablingTheRigLeavesTheSixEvents) {
    const size_t before = KeyboardInputManager::OnMoveInput.count() + MouseInputManager::OnZoomInput.count();
    build();
    EXPECT_EQ(KeyboardInputManager::OnMoveInput.count() + MouseInputManager::OnZoomInput.count(), before + 2);
    rig->setEnabled(false);
    EXPECT_EQ(KeyboardInputManager::OnMoveInput.count() + MouseInputManager::OnZoomInput.count(), before);
    scene.input().key(Key::W, true);
    frame();
    EXPECT_EQ(rigPos(), Vec3());
}

TEST_F(RigFixture, APerspectiveRigSlidesItsCameraAlongTheOffsetBetweenTheLimits) {
    build(false);
    auto* zoom = dynamic_cast<PerspectiveZoomStrategy*>(rig->zoomStrategy());
    ASSERT_NE(zoom, nullptr);
    const Vec3 dir = Vec3(0, 14, -10).normalized();
    EXPECT_NEAR((zoom->normalizedCameraPosition - dir).length(), 0, 1e-6f);
    EXPECT_NEAR((cam->transform().localPosition - dir * 5).length(), 0, 1e-5f);

    zoom->ZoomIn(*cam, 10, 2); // past the limit: stops at it
    EXPECT_FLOAT_EQ(zoom->currentZoomLevel, 2);
    zoom->ZoomIn(*cam, 1, 2); // at the limit: nothing
    EXPECT_FLOAT_EQ(zoom->currentZoomLevel, 2);
    zoom->ZoomOut(*cam, 3, 16);
    EXPECT_FLOAT_EQ(zoom->currentZoomLevel, 5);
    EXPECT_NEAR((cam->transform().localPosition - dir * 5).length(), 0, 1e-5f);
}

TEST(PerspectiveZoomStrategy, AnOffsetOfNothingGivesNoDirection) {
    Scene scene;
    auto* cam = scene.createObject("Camera")->addComponent<Camera2D>();
    PerspectiveZoomStrategy zoom(*cam, Vec3(0, 0, 0), 5);
    EXPECT_EQ(zoom.normalizedCameraPosition, Vec3());
    EXPECT_EQ(cam->transform().localPosition, Vec3());
}

} // namespace

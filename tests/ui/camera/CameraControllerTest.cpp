#include "CameraFixture.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Physics2DRaycaster.h"
#include "support/CaseName.h"
#include "ui/popups/PopupsManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

using namespace rm;
using rm::test::CameraFixture;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

// ---------------------------------------------------------------------------------------------
// Tap or pan: a finger that lifts less than 10 pixels from where it went down taps.

struct ThresholdCase {
    float pixels;
    bool tap;
};

class TapThreshold : public CameraFixture, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(TapThreshold, NinePixelsTapTheObjectElevenPanAndGlideByATenthOfTheLastVelocity) {
    start();
    const float px = GetParam().pixels;
    const float upp = unitsPerPixel();
    const Vec3 before = camPos();
    const Vec2 from = kCentre, to = kCentre + Vec2(px, 0);

    down(from);
    frame();
    move(to);
    frame();
    // The camera followed the finger: the world point first touched is still under it.
    expectNear(camPos(), before - Vec3(px * upp, 0));
    up(to);
    frame();
    seconds(3);

    if (GetParam().tap) {
        EXPECT_EQ(shed->clicks, 1);
        expectNear(camPos(), before - Vec3(px * upp, 0)); // no glide after a tap
    } else {
        EXPECT_EQ(shed->clicks, 0);
        // The last move went px pixels in one frame; the glide adds 0.1 s of that speed.
        const float glide = 0.1f * (px * upp / kDt);
        expectNear(camPos(), before - Vec3(px * upp + glide, 0), 1e-3f);
    }
    EXPECT_FALSE(cc->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Pixels, TapThreshold,
                         ::testing::Values(ThresholdCase{9, true}, ThresholdCase{11, false}),
                         [](const auto& i) { return test::CaseName("Pixels", i.param.pixels); });

TEST_F(CameraFixture, ATapLogsWhatItHitAndTintsThroughTheCamera) {
    start();
    test::LogCapture log;
    tap(kCentre);
    EXPECT_TRUE(log.contains("Raycast hit: Shed"));
    EXPECT_TRUE(log.contains("Tinting Shed"));
    EXPECT_TRUE(log.contains("TINTING"));
    EXPECT_EQ(shed->clicks, 1);

    // Empty ground: one line and nothing else.
    log.clear();
    tap(kCentre + Vec2(600, 0));
    EXPECT_TRUE(log.contains("Raycast did not hit any buildings"));
    EXPECT_FALSE(log.contains("Tinting"));
    EXPECT_EQ(shed->clicks, 1);
}

TEST_F(CameraFixture, AColliderWithoutAWorldObjectBaseIsTouchedButNotClicked) {
    GameObject* fence = scene.createObject("Fence");
    fence->transform().localPosition = {8, 0, 0};
    fence->addComponent<SpriteRenderer>("shed");
    fence->addComponent<BoxCollider2D>();
    start();
    const Vec2 at = cam->worldToScreen({8, 0, 0});
    test::LogCapture log;
    tap(at);
    EXPECT_TRUE(log.contains("Raycast hit: Fence"));
    EXPECT_FALSE(log.contains("TINTING"));
    EXPECT_EQ(shed->clicks, 0);
}

// With the world raycaster installed a touch reaches both the camera and the interface's
// click path; the object must still answer once.
TEST_F(CameraFixture, OneTouchTapIsOneClickEvenWithTheInterfacePathOpen) {
    ui::Physics2DRaycaster raycaster;
    events.addRaycaster(&raycaster);
    start();
    tap(kCentre);
    EXPECT_EQ(shed->clicks, 1);
    events.removeRaycaster(&raycaster);
}

TEST_F(CameraFixture, TheInterfaceClickPathClicksUnlessTheCameraIsDragging) {
    start();
    test::LogCapture log;
    ASSERT_TRUE(events.simulateClick(&shed->gameObject()));
    EXPECT_EQ(shed->clicks, 1);
    EXPECT_TRUE(log.contains("Clicked: Shed"));

    down(kCentre + Vec2(300, 0));
    frame();
    ASSERT_TRUE(cc->IsDragging());
    events.simulateClick(&shed->gameObject());
    EXPECT_EQ(shed->clicks, 1);
}

// ---------------------------------------------------------------------------------------------
// The tint flash.

TEST_F(CameraFixture, TheTintFlashEndsAtTheOriginalColourWithoutAReset) {
    start();
    const Color original = shedSprite->color;
    down(kCentre);
    frame(); // the finger stays down, still: nobody asks for a reset
    EXPECT_EQ(shedSprite->color, shed->tintColor);
    EXPECT_EQ(shed->originalColor(), original);

    frames(3); // 0.067 s: held
    EXPECT_EQ(shedSprite->color, shed->tintColor);
    frames(7); // 0.183 s: fading back
    EXPECT_GT(shedSprite->color.r, shed->tintColor.r);
    EXPECT_LT(shedSprite->color.r, original.r);
    EXPECT_LT(shedSprite->color.a, shed->tintColor.a);
    EXPECT_TRUE(shed->tinting());
    frames(6); // 0.283 s: done
    EXPECT_EQ(shedSprite->color, original);
    EXPECT_FALSE(shed->tinting());
}

TEST_F(CameraFixture, StartingADragPutsTheColourBackAtOnce) {
    start();
    down(kCentre);
    frame();
    ASSERT_EQ(shedSprite->color, shed->tintColor);
    move(kCentre + Vec2(40, 0));
    frame();
    EXPECT_EQ(shedSprite->color, shed->originalColor());
    EXPECT_FALSE(shed->tinting());
    EXPECT_EQ(cc->touchedBuilding(), nullptr);
    frames(20);
    EXPECT_EQ(shedSprite->color, shed->originalColor());
}

// ---------------------------------------------------------------------------------------------
// Pinch zoom.

struct PinchCase {
    const char* name;
    bool onButton;
};

class Pinch : public CameraFixture, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(Pinch, FingersApartZoomInUnlessOneStartedOnAButton) {
    GameObject* canvas = ui::Builder::canvas(scene, "CanvasUI");
    ui::Builder(canvas, "Button").place(ui::Align::LowerLeft, 200, 200).image().button();
    start();
    const Vec2 a0 = GetParam().onButton ? Vec2(100, 100) : Vec2(400, 300), b0{1400, 800};
    const Vec2 a1 = a0 - Vec2(20, 0), b1 = b0 + Vec2(20, 0);
    down(a0, 0);
    down(b0, 1);
    frame();
    move(a1, 0);
    move(b1, 1);
    frame();
    const float grow = (a1 - b1).length() - (a0 - b0).length();
    if (GetParam().onButton)
        EXPECT_FLOAT_EQ(cam->orthographicSize, 4);
    else
        EXPECT_NEAR(cam->orthographicSize, 4 - 0.01f * grow, 1e-4f);
    EXPECT_FALSE(cc->IsDragging()); // a pinch never drags
}

INSTANTIATE_TEST_SUITE_P(Start, Pinch,
                         ::testing::Values(PinchCase{"OffTheInterface", false}, PinchCase{"OnAButton", true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CameraFixture, PinchingInAtZoomMaxStaysThereAndKeepsTheViewOnTheMap) {
    cam->orthographicSize = 9; // zoomMax: the whole 32 x 18 map at 16:9
    start();
    down({600, 500}, 0);
    down({1300, 500}, 1);
    frame();
    move({700, 500}, 0);
    move({1200, 500}, 1);
    frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    // At this size the view fits the map only centred on it.
    expectNear(camPos(), {0, 0});
    const Rect view = cam->viewRect();
    EXPECT_GE(view.x, cc->mapMinX - 1e-3f);
    EXPECT_LE(view.x + view.w, cc->mapMaxX + 1e-3f);
}

// ---------------------------------------------------------------------------------------------
// Bounds.

TEST_F(CameraFixture, MapBoundsComeFromTheMapSprite) {
    start();
    EXPECT_FLOAT_EQ(cc->mapMinX, -16);
    EXPECT_FLOAT_EQ(cc->mapMaxX, 16);
    EXPECT_FLOAT_EQ(cc->mapMinY, -9);
    EXPECT_FLOAT_EQ(cc->mapMaxY, 9);
}

struct ClampCase {
    float size;
    Vec3 in;
    Vec3 out;
};

class Clamp : public CameraFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(Clamp, KeepsTheViewInsideTheMapAndPrefersTheUpperEdgeWhenTheMapIsNarrower) {
    start();
    cam->orthographicSize = GetParam().size;
    const Vec3 got = cc->ClampCamera(GetParam().in);
    EXPECT_NEAR(got.x, GetParam().out.x, 1e-3f);
    EXPECT_NEAR(got.y, GetParam().out.y, 1e-3f);
    EXPECT_FLOAT_EQ(got.z, GetParam().in.z);
}

// Size 4 at 16:9: x within [-8.889, 8.889], y within [-5, 5]. Size 12 shows more than the map:
// the lower x edge is 5.333 and the upper -5.333 (y: 3 and -3), so a value below the lower edge
// gets it and any other value the upper one.
INSTANTIATE_TEST_SUITE_P(Cases, Clamp,
                         ::testing::Values(ClampCase{4, {1, 2, -10}, {1, 2, -10}},
                                           ClampCase{4, {20, -7, -10}, {8.889f, -5, -10}},
                                           ClampCase{4, {-20, 7, -10}, {-8.889f, 5, -10}},
                                           ClampCase{12, {-10, -5, -10}, {5.333f, 3, -10}},
                                           ClampCase{12, {0, 0, -10}, {5.333f, 3, -10}},
                                           ClampCase{12, {5.4f, 3, -10}, {-5.333f, -3, -10}},
                                           ClampCase{12, {10, 4, -10}, {-5.333f, -3, -10}}),
                         [](const auto& i) {
                             return test::CaseName("Size", i.param.size, "At", i.param.in.x, i.param.in.y);
                         });

TEST_F(CameraFixture, WithoutAMapTheCameraIsFree) {
    cc->mapRenderer = nullptr;
    start();
    expectNear(cc->ClampCamera({100, -50, 0}), {100, -50, 0});
}

// ---------------------------------------------------------------------------------------------
// The opening move.

struct OpeningCase {
    const char* name;
    std::optional<int> tutorialStep; // none: no preferences at all
    Vec2 end;
};

class Opening : public CameraFixture, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(Opening, ZoomsToFourAndHeadsForTheParkingAreaOnlyAtStepTwo) {
    if (GetParam().tutorialStep)
        PlayerData::instance()->SetTutorialStep(*GetParam().tutorialStep);
    else
        PlayerData::Release();
    cam->orthographicSize = 6;
    cam->transform().localPosition = {0, 1.5f, -10};
    start();
    seconds(1.6f);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-4f);
    expectNear(camPos(), GetParam().end);
    // Once over, the camera rests where the move left it.
    seconds(1);
    expectNear(camPos(), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(Steps, Opening,
                         ::testing::Values(OpeningCase{"Step2", 2, {-3.49f, -1.32f}},
                                           OpeningCase{"Step1", 1, {3.6f, 1.5f}},
                                           OpeningCase{"Step3", 3, {3.6f, 1.5f}},
                                           OpeningCase{"NoPreferences", std::nullopt, {3.6f, 1.5f}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CameraFixture, AnyTouchCancelsTheOpeningMove) {
    cam->orthographicSize = 6;
    cam->transform().localPosition = {0, 1.5f, -10};
    start();
    seconds(0.5f);
    down({200, 200});
    frame();
    const float size = cam->orthographicSize;
    const float x = camPos().x;
    EXPECT_GT(size, 4.1f);
    up({200, 200});
    seconds(2);
    EXPECT_FLOAT_EQ(cam->orthographicSize, size);
    EXPECT_NEAR(camPos().x, x, 1e-4f);
}

// ---------------------------------------------------------------------------------------------
// Popups block the camera.

class PopupStub : public Component {};

class CameraWithPopups : public CameraFixture {
  protected:
    CameraWithPopups() {
        ui::Builder::canvas(scene, "CanvasUI");
        popups = scene.createObject("PopupsManager")->addComponent<PopupsManager>();
        popups->registerTemplate(PopupType::Settings, [](GameObject* parent) -> GameObject* {
            GameObject* root = ui::Builder(parent, "PopupSettings")
                                   .place(ui::Align::UpperLeft, 300, 200)
                                   .panel(Color::black());
            root->addComponent<PopupStub>();
            return root;
        });
    }
    PopupsManager* popups = nullptr;
};

TEST_F(CameraWithPopups, WhileAPopupIsShownTouchesAreIgnoredEntirely) {
    start();
    ASSERT_NE(popups->open<PopupStub>(PopupType::Settings), nullptr);
    ASSERT_TRUE(popups->IsAnyPopupActive());
    const Vec3 before = camPos();
    // Far from the popup's corner: the world is under the finger, the popup still blocks it.
    down(kCentre);
    frame();
    EXPECT_EQ(shedSprite->color, shed->originalColor());
    move(kCentre + Vec2(200, 0));
    frame();
    up(kCentre + Vec2(200, 0));
    frame();
    EXPECT_EQ(shed->clicks, 0);
    expectNear(camPos(), before);
    EXPECT_FALSE(cc->IsDragging());

    // The wheel is blocked too.
    input().mouseWheel({0, 1});
    frame();
    EXPECT_FLOAT_EQ(cam->orthographicSize, 4);

    popups->CloseAll();
    tap(kCentre);
    EXPECT_EQ(shed->clicks, 1);
}

// ---------------------------------------------------------------------------------------------
// The desktop wheel.

struct WheelCase {
    float size;
    float notches;
    float expected;
};

class Wheel : public CameraFixture, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(Wheel, ZoomsByTouchZoomSpeedPerAxisUnitWithinTheBounds) {
    cam->orthographicSize = GetParam().size;
    start();
    input().mouseWheel({0, GetParam().notches});
    frame();
    EXPECT_NEAR(cam->orthographicSize, GetParam().expected, 1e-4f);
    const Rect view = cam->viewRect();
    EXPECT_GE(view.y, cc->mapMinY - 1e-3f);
    EXPECT_LE(view.y + view.h, cc->mapMaxY + 1e-3f);
}

// One notch is 25 axis units: 0.5 of size at TouchZoomSpeed 0.02; bounds 3 .. 9 here.
INSTANTIATE_TEST_SUITE_P(Notches, Wheel,
                         ::testing::Values(WheelCase{4, 1, 3.5f}, WheelCase{4, -2, 5}, WheelCase{3.2f, 1, 3},
                                           WheelCase{8.8f, -1, 9}, WheelCase{4, 0.5f, 3.75f}),
                         [](const auto& i) {
                             return test::CaseName("Size", i.param.size, "Notches", i.param.notches);
                         });

} // namespace

// ---------------------------------------------------------------------------------------------
// Gliding to a point: what a tutorial page does to show the object it asks the player to tap.

struct GlideCase {
    const char* name;
    Vec2 world, viewport;
    Vec2 cameraEnd; // where the camera comes to rest
};

class Glide : public CameraFixture, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(Glide, BringsThePointToItsPlaceOnScreenAsFarAsTheMapAllows) {
    const GlideCase c = GetParam();
    start();
    seconds(1.6f); // the opening move is over
    cc->GlideTo(c.world, c.viewport);
    seconds(2.5f);
    expectNear(camPos(), c.cameraEnd);
    // Where the map lets the camera go all the way, the point sits where it was asked to.
    if (c.name == std::string("Free")) {
        const Vec2 at = cam->worldToScreen(Vec3(c.world));
        EXPECT_NEAR(at.x, c.viewport.x * 1920, 1);
        EXPECT_NEAR(at.y, c.viewport.y * 1080, 1);
    }
}

// The 32 x 18 map seen 14.2 x 8 at size 4: the camera's centre stays within x +-8.89, y +-5.
INSTANTIATE_TEST_SUITE_P(Camera, Glide,
                         ::testing::Values(
                             // 0.2 of the view right of the point (2.84) and 0.05 below (0.4).
                             GlideCase{"Free", {5, 2}, {0.7f, 0.45f}, {5 - 0.2f * 64 / 4.5f, 2 + 0.4f}},
                             GlideCase{"PastTheCorner", {15, 8}, {0.5f, 0.5f}, {16 - 64 / 9.f, 5}},
                             GlideCase{"PastTheLeftEdge", {-15, 0}, {0.3f, 0.5f}, {-16 + 64 / 9.f, 0}}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(CameraFixture, AGlideAskedDuringTheOpeningMoveWaitsForItsEnd) {
    cam->orthographicSize = 6;
    start();
    cc->GlideTo({-2, 1}, {0.5f, 0.5f});
    seconds(0.5f);
    // The opening zoom carries on; it is not cut short at the size it had reached.
    EXPECT_GT(cam->orthographicSize, 4.1f);
    seconds(4);
    EXPECT_NEAR(cam->orthographicSize, 4, 1e-4f);
    expectNear(camPos(), {-2, 1});
}

TEST_F(CameraFixture, TheFirstTouchCallsOffAGlideThatHasNotStarted) {
    cam->orthographicSize = 6;
    start();
    cc->GlideTo({-2, 1}, {0.5f, 0.5f});
    seconds(0.2f);
    tap({200, 200});
    const Vec3 there = camPos();
    seconds(3);
    expectNear(camPos(), there.xy());
    EXPECT_FALSE(cc->GlidePending());
}

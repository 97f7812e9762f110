#include "WorldFixture.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Physics2D.h"
#include "support/Require.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rm;

namespace {
class WorldTest : public test::WorldFixture {};

void expectRect(const Rect& got, const Rect& want, const char* what = "") {
    EXPECT_NEAR(got.x, want.x, 1e-4) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4) << what;
    EXPECT_NEAR(got.w, want.w, 1e-4) << what;
    EXPECT_NEAR(got.h, want.h, 1e-4) << what;
}
} // namespace

TEST_F(WorldTest, SpriteSizeComesFromTheDrawingThePixelsPerUnitOrTheOverride) {
    SpriteRenderer* s = sprite("a", "box");
    EXPECT_EQ(*s->naturalSize(), (Vec2{2, 1}));
    s->pixelsPerUnit = 50;
    EXPECT_EQ(s->localSize(), (Vec2{4, 2}));
    s->size = Vec2{3, 3};
    EXPECT_EQ(s->localSize(), (Vec2{3, 3}));
    EXPECT_EQ(*s->naturalSize(), (Vec2{4, 2}));
    s->size.reset();
    s->setSprite("tall@repaired");
    EXPECT_EQ(s->localSize(), (Vec2{2, 6}));
    s->setSprite("nothing-here");
    EXPECT_FALSE(s->naturalSize());
    EXPECT_EQ(s->localSize(), (Vec2{0, 0}));
}

TEST_F(WorldTest, BoundsHonourTheParentsScaleAndPositionAndRotation) {
    GameObject* yard = scene.createObject("yard");
    yard->transform().localPosition = {10, 20, 0};
    yard->transform().localScale = {2, 3, 1};
    SpriteRenderer* s = sprite("ramp", "box", {1, 1, 0}, yard); // world centre (12, 23), 4 x 3
    expectRect(s->bounds(), {10, 21.5f, 4, 3}, "scaled");
    s->transform().localScale = {-1, 1, 1}; // mirrored, same box
    expectRect(s->bounds(), {10, 21.5f, 4, 3}, "mirrored");
    EXPECT_TRUE(s->placement().flipX);
    s->transform().localScale = {1, 1, 1};
    s->transform().localEulerAngles.z = 90; // turned a quarter: the box swaps its sides
    expectRect(s->bounds(), {10.5f, 21, 3, 4}, "turned");
}

TEST_F(WorldTest, CameraViewFollowsTheScreenAspectAndTheSize) {
    expectRect(camera->viewRect(), {-10, -5, 20, 10});
    camera->orthographicSize = 4;
    camera->transform().localPosition = {3, -1, -10};
    scene.setScreenSize({1920, 1080});
    EXPECT_NEAR(camera->aspect(), 16.f / 9, 1e-6);
    expectRect(camera->viewRect(), {3 - 4 * 16.f / 9, -5, 8 * 16.f / 9, 8});
}

TEST_F(WorldTest, ScreenToWorldAndBackRoundTrip) {
    camera->transform().localPosition = {2, 1, -10};
    // Screen points have the origin at the bottom left: (0, 0) is the view's lower-left corner.
    EXPECT_EQ(camera->screenToWorld({0, 0}), (Vec3{-8, -4, 0}));
    EXPECT_EQ(camera->screenToWorld({1000, 500}), (Vec3{12, 6, 0}));
    EXPECT_EQ(camera->screenToWorld({500, 250}), (Vec3{2, 1, 0}));
    for (Vec2 p : {Vec2{0, 0}, Vec2{123, 456}, Vec2{999, 1}, Vec2{500.5f, 250.25f}}) {
        Vec2 back = camera->worldToScreen(camera->screenToWorld(p));
        EXPECT_NEAR(back.x, p.x, 1e-3);
        EXPECT_NEAR(back.y, p.y, 1e-3);
    }
    EXPECT_EQ(camera->worldToScreen({2, 1, 5}), (Vec2{500, 250})) << "z plays no part";
}

TEST_F(WorldTest, MainIsTheFirstEnabledMainCameraInTreeOrder) {
    scene.start();
    GameObject* holder = scene.createObject("holder");
    auto* second = scene.createObject("second", holder)->addComponent<Camera2D>();
    EXPECT_EQ(Camera2D::main(scene), camera);
    camera->setEnabled(false);
    EXPECT_EQ(Camera2D::main(scene), second);
    camera->setEnabled(true);
    camera->isMain = false;
    EXPECT_EQ(Camera2D::main(scene), second);
    holder->setSiblingIndex(0);
    camera->isMain = true;
    EXPECT_EQ(Camera2D::main(scene), second) << "now first in the tree";
    holder->setActive(false);
    EXPECT_EQ(Camera2D::main(scene), camera);
    camera->gameObject().setActive(false);
    EXPECT_EQ(Camera2D::main(scene), nullptr);
}

TEST_F(WorldTest, ColliderDefaultsToTheSpriteSizeAndHonoursOffsetAndTransform) {
    SpriteRenderer* s = sprite("shed", "box", {5, 5, 0});
    auto* c = s->gameObject().addComponent<BoxCollider2D>();
    EXPECT_EQ(c->effectiveSize(), (Vec2{2, 1}));
    expectRect(c->worldBounds(), {4, 4.5f, 2, 1});
    c->offset = {1, 0};
    s->transform().localScale = {2, 2, 1};
    expectRect(c->worldBounds(), {5, 4, 4, 2});
    EXPECT_TRUE(c->overlapPoint({8.9f, 5.9f}));
    EXPECT_FALSE(c->overlapPoint({4.9f, 5}));
    auto* bare = scene.createObject("bare")->addComponent<BoxCollider2D>();
    EXPECT_EQ(bare->effectiveSize(), (Vec2{1, 1}));
}

TEST_F(WorldTest, RotatedColliderIsHitExactlyNotByItsOuterBox) {
    auto* c = scene.createObject("gate")->addComponent<BoxCollider2D>();
    c->size = Vec2{4, 0.5f};
    c->transform().localEulerAngles.z = 45;
    EXPECT_TRUE(c->overlapPoint({1, 1}));
    EXPECT_FALSE(c->overlapPoint({1.2f, -1.2f})) << "inside the outer box, outside the bar";
}

namespace {
class PointQueryTest : public test::WorldFixture {
  protected:
    BoxCollider2D* building(const char* name, int sorting, Vec3 at = {}, GameObject* parent = nullptr) {
        SpriteRenderer* s = sprite(name, "box", at, parent);
        s->sortingOrder = sorting;
        return s->gameObject().addComponent<BoxCollider2D>();
    }
    const char* hit(Vec2 p) {
        BoxCollider2D* c = Physics2D::overlapPoint(scene, p);
        return c ? c->gameObject().name().c_str() : "none";
    }
};
} // namespace

TEST_F(PointQueryTest, TopmostBySortingOrderThenByTreeOrder) {
    building("warehouse", 5);
    building("ground", 0);
    building("truck", 5, {0.5f, 0, 0});
    scene.start();
    EXPECT_STREQ(hit({0, 0}), "truck") << "same order: the later one is drawn on top";
    EXPECT_STREQ(hit({-0.9f, 0}), "warehouse");
    EXPECT_STREQ(hit({3, 3}), "none");
    scene.find("truck")->setAsFirstSibling();
    EXPECT_STREQ(hit({0, 0}), "warehouse");
    rm::test::Require(rm::test::Require(scene.find("ground"), "ground")->getComponent<SpriteRenderer>(),
                      "the ground's sprite")
        ->sortingOrder = 9;
    EXPECT_STREQ(hit({0, 0}), "ground");
}

TEST_F(PointQueryTest, InactiveObjectsDisabledCollidersAndSquashedBoxesNeverHit) {
    GameObject* popupLayer = scene.createObject("layer");
    building("below", 0);
    BoxCollider2D* hidden = building("hidden", 10, {}, popupLayer);
    BoxCollider2D* off = building("off", 20);
    BoxCollider2D* squashed = building("squashed", 30);
    scene.start();
    popupLayer->setActive(false);
    off->setEnabled(false);
    squashed->transform().localScale = {0, 0, 1};
    EXPECT_STREQ(hit({0, 0}), "below");
    popupLayer->setActive(true);
    EXPECT_STREQ(hit({0, 0}), "hidden");
    scene.destroy(&hidden->gameObject());
    EXPECT_STREQ(hit({0, 0}), "below") << "an object on its way out is not tapped";
    scene.tick(1.f / 60);
    EXPECT_STREQ(hit({0, 0}), "below");
}

TEST_F(PointQueryTest, ATapThroughTheCameraFindsWhatIsDrawnThere) {
    building("shed", 1, {4, 2, 0});
    scene.start();
    // (4, 2) in the world is 50 px per unit from the view's lower-left corner (-10, -5).
    Vec3 w = camera->screenToWorld({700, 350});
    EXPECT_STREQ(hit(w.xy()), "shed");
    EXPECT_STREQ(hit(camera->screenToWorld({500, 250}).xy()), "none");
}

#include "engine/render/SceneRenderer.h"

#include "WorldFixture.h"
#include "engine/render/DrawList.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <vector>

using namespace rm;

// Counts heap allocations while armed, so a test can hold the frame to "no allocation".
namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
} // namespace

// The replacements pair malloc with free by design; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {
class SceneRendererTest : public test::WorldFixture {
  protected:
    std::vector<std::string> drawn() {
        DrawList list;
        SceneRenderer::collectWorld(scene, list);
        std::vector<std::string> names;
        for (auto& c : list.commands())
            names.push_back(*c.asset);
        return names;
    }
    using Names = std::vector<std::string>;
};
} // namespace

TEST_F(SceneRendererTest, DrawsBySortingOrderThenDepthFirstTreeOrder) {
    sprite("map", "box")->sortingOrder = -10;
    GameObject* yard = scene.createObject("yard");
    sprite("spot1", "box@a", {}, yard);
    SpriteRenderer* car = sprite("car", "box@car", {}, &sprite("spot2", "box@b", {}, yard)->gameObject());
    car->sortingOrder = 2;
    sprite("sign", "tall@sign", {}, yard);
    sprite("truck", "box@truck")->sortingOrder = 2;
    scene.start();
    EXPECT_EQ(drawn(), (Names{"box", "box@a", "box@b", "tall@sign", "box@car", "box@truck"}));
    scene.find("truck")->setAsFirstSibling();
    EXPECT_EQ(drawn(), (Names{"box", "box@a", "box@b", "tall@sign", "box@truck", "box@car"}));
    scene.find("spot1")->setAsLastSibling();
    car->sortingOrder = -20;
    EXPECT_EQ(drawn(), (Names{"box@car", "box", "box@b", "tall@sign", "box@a", "box@truck"}));
}

TEST_F(SceneRendererTest, OnlyActiveEnabledSpritesAreDrawn) {
    SpriteRenderer* a = sprite("a", "box@a");
    sprite("b", "box@b");
    GameObject* parent = scene.createObject("parent");
    sprite("c", "box@c", {}, parent);
    scene.start();
    a->setEnabled(false);
    parent->setActive(false);
    EXPECT_EQ(drawn(), (Names{"box@b"}));
    a->setEnabled(true);
    parent->setActive(true);
    EXPECT_EQ(drawn(), (Names{"box@a", "box@b", "box@c"}));
    scene.destroy(scene.find("b"));
    EXPECT_EQ(drawn(), (Names{"box@a", "box@c"}));
    scene.tick(1.f / 60);
    EXPECT_EQ(drawn(), (Names{"box@a", "box@c"}));
}

TEST_F(SceneRendererTest, RectanglesAreTopLeftPixelsThroughTheMainCamera) {
    SpriteRenderer* s = sprite("shed", "box", {4, 2, 0}); // 2 x 1 units = 100 x 50 px
    s->color = Color::rgb(0xC8642D);
    scene.start();
    DrawList list;
    SceneRenderer::collectWorld(scene, list);
    ASSERT_EQ(list.size(), 1u);
    const DrawCommand& c = list.commands()[0];
    EXPECT_EQ(c.kind, DrawKind::Sprite);
    // Centre (4, 2): 14 units from the left edge, 3 units below the top edge.
    EXPECT_EQ(c.dst, (Rect{650, 125, 100, 50}));
    EXPECT_EQ(c.color, Color::rgb(0xC8642D));
    EXPECT_EQ(c.rotation, 0.f);
    EXPECT_FALSE(c.flipX);

    camera->transform().localPosition = {4, 2, -10};
    camera->orthographicSize = 2.5f; // zoomed in twice: 100 px per unit
    list.clear();
    SceneRenderer::collectWorld(scene, list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.commands()[0].dst, (Rect{400, 200, 200, 100}));
}

TEST_F(SceneRendererTest, RotationAndMirroringAreCarried) {
    struct Case {
        float rotZ;
        Vec3 scale;
        bool flipX;
        float wantRotation;
        bool wantFlip;
    };
    for (Case k : std::vector<Case>{{0, {1, 1, 1}, true, 0, true},
                                    {90, {1, 1, 1}, false, 270, false}, // a quarter counter-clockwise
                                    {-30, {1, 1, 1}, false, 30, false},
                                    {0, {-1, 1, 1}, false, 0, true},
                                    {0, {-1, 1, 1}, true, 0, false},
                                    {0, {1, -1, 1}, false, 180, true}}) {
        Scene s;
        s.setScreenSize({1000, 500});
        s.createObject("cam")->addComponent<Camera2D>();
        auto* r = s.createObject("r")->addComponent<SpriteRenderer>("box");
        r->transform().localEulerAngles.z = k.rotZ;
        r->transform().localScale = k.scale;
        r->flipX = k.flipX;
        s.start();
        DrawList list;
        SceneRenderer::collectWorld(s, list);
        ASSERT_EQ(list.size(), 1u);
        EXPECT_NEAR(list.commands()[0].rotation, k.wantRotation, 1e-3) << k.rotZ;
        EXPECT_EQ(list.commands()[0].flipX, k.wantFlip) << k.rotZ << " " << k.scale.x << " " << k.scale.y;
        EXPECT_EQ(list.commands()[0].dst, (Rect{450, 225, 100, 50})) << "the unturned rectangle";
    }
}

TEST_F(SceneRendererTest, SpritesOutsideTheViewAreCulled) {
    // The view spans x -10..10, y -5..5; "box" is 2 x 1.
    sprite("inside", "box@in", {0, 0, 0});
    sprite("edge", "box@edge", {10.5f, 0, 0});   // half in
    sprite("right", "box@right", {11.5f, 0, 0}); // wholly out
    sprite("above", "box@above", {0, 6, 0});
    sprite("below", "tall@below", {0, -6, 0}); // 3 high: its top edge is at -4.5, in view
    scene.start();
    EXPECT_EQ(drawn(), (Names{"box@in", "box@edge", "tall@below"}));
    camera->transform().localPosition = {10, 4, -10}; // now x 0..20, y -1..9
    EXPECT_EQ(drawn(), (Names{"box@in", "box@edge", "box@right", "box@above"}));
}

TEST_F(SceneRendererTest, NothingWithoutAMainCameraAndNothingForAnUnreadableSprite) {
    test::LogCapture log;
    sprite("ok", "box");
    sprite("broken", "nope");
    scene.start();
    EXPECT_EQ(drawn(), (Names{"box"}));
    EXPECT_EQ(drawn(), (Names{"box"}));
    EXPECT_EQ(log.count("nope.svg"), 1u);
    camera->isMain = false;
    EXPECT_TRUE(drawn().empty());
}

TEST_F(SceneRendererTest, TheSteadyStateFrameDoesNotAllocate) {
    struct Idle : Component {
        int n = 0;
        void Update() override { ++n; }
    };
    for (int i = 0; i < 50; ++i) {
        SpriteRenderer* s = sprite("s" + std::to_string(i), i % 2 ? "box" : "tall",
                                   {float(i % 10) - 5, float(i / 10) - 2, 0});
        s->sortingOrder = i % 3;
        s->gameObject().addComponent<Idle>();
    }
    scene.start();
    DrawList list;
    for (int i = 0; i < 3; ++i) { // warm up: first Start, sizes read, vectors grown
        scene.tick(1.f / 60);
        list.clear();
        SceneRenderer::collectWorld(scene, list);
    }
    g_allocations = 0;
    g_countAllocations = true;
    for (int i = 0; i < 10; ++i) {
        scene.tick(1.f / 60);
        list.clear();
        SceneRenderer::collectWorld(scene, list);
    }
    g_countAllocations = false;
    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(list.size(), 50u);
}

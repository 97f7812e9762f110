#include "engine/ui/RectTransform.h"

#include "UiFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << "x";
    EXPECT_NEAR(got.y, want.y, 1e-3) << "y";
    EXPECT_NEAR(got.w, want.w, 1e-3) << "w";
    EXPECT_NEAR(got.h, want.h, 1e-3) << "h";
}

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    struct Case {
        const char* name;
        Vec2 amin, amax, pivot, pos, size;
        Rect want; // screen pixels, bottom-left origin
    } cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        {"lowerLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {10, 20, 200, 100}},
        {"upperRightCorner", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {96, 96}, {1808, 968, 96, 96}},
        {"stretchedWithInsets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1880, 1060}},
        {"topBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}, {0, 960, 1920, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = Builder(canvas, c.name)
                       .anchors(c.amin, c.amax)
                       .pivot(c.pivot)
                       .pos(c.pos.x, c.pos.y)
                       .size(c.size.x, c.size.y)
                       .rect();
        expectRect(rt->rect(), c.want);
    }
}

TEST_F(RectTransformTest, ChildrenAreRelativeToTheirParent) {
    GameObject* panel = Builder(canvas, "Panel").place(Align::LowerLeft, 400, 300, 100, 50);
    auto* close = Builder(panel, "ButtonClose").place(Align::UpperRight, 50, 50, -10, -10).rect();
    expectRect(close->rect(), {100 + 400 - 60, 50 + 300 - 60, 50, 50});
    auto* fill = Builder(panel, "Fill").stretch(10, 20, 30, 40).rect();
    expectRect(fill->rect(), {110, 90, 360, 240});
}

TEST_F(RectTransformTest, CanvasScalesWithTheScreenMatchingWidthAndHeightHalfway) {
    auto* c = canvas->getComponent<Canvas>();
    struct Case {
        Vec2 screen;
        float want;
    } cases[] = {
        {{1920, 1080}, 1},
        {{3840, 2160}, 2}, // HiDPI: twice the pixels, everything twice as big
        {{960, 540}, 0.5f},
        {{1920, 540}, std::sqrt(0.5f)}, // log-space halfway between 1 and 0.5
        {{2400, 1080}, std::sqrt(1.25f)},
    };
    for (const auto& k : cases) {
        scene.setScreenSize(k.screen);
        EXPECT_NEAR(c->scaleFactor(), k.want, 1e-4) << k.screen.x << "x" << k.screen.y;
    }
    scene.setScreenSize({3840, 2160});
    auto* rt = Builder(canvas, "Box").place(Align::LowerLeft, 200, 100, 10, 10).rect();
    expectRect(rt->rect(), {20, 20, 400, 200});
    EXPECT_EQ(rt->size(), (Vec2{200, 100})); // layout units do not change
}

TEST_F(RectTransformTest, LocalScaleScalesTheSubtreeAboutThePivot) {
    GameObject* popup = Builder(canvas, "Popup").size(800, 600); // centred: 560..1360 x 240..840
    auto* child = Builder(popup, "Child").place(Align::UpperLeft, 100, 100).rect();
    popup->transform().localScale = {0.5f, 0.5f, 1};
    expectRect(popup->getComponent<RectTransform>()->rect(), {760, 390, 400, 300});
    expectRect(child->rect(), {760, 640, 50, 50});
    EXPECT_EQ(child->size(), (Vec2{100, 100}));
}

TEST_F(RectTransformTest, LocalPositionAddsToTheAnchoredPosition) {
    auto* rt = Builder(canvas, "Box").place(Align::LowerLeft, 100, 100, 10, 10).rect();
    rt->gameObject().transform().localPosition = {5, -5, 0};
    expectRect(rt->rect(), {15, 5, 100, 100});
}

TEST_F(RectTransformTest, ScreenPointsMapBackToLayoutUnits) {
    scene.setScreenSize({960, 540});
    auto* rt = Builder(canvas, "Box").place(Align::LowerLeft, 100, 100).rect();
    Vec2 local = rt->screenToLocal({25, 25});
    EXPECT_NEAR(local.x, 50, 1e-4);
    EXPECT_NEAR(local.y, 50, 1e-4);
    EXPECT_TRUE(rt->containsScreenPoint({49, 49}));
    EXPECT_FALSE(rt->containsScreenPoint({51, 20}));
}

} // namespace

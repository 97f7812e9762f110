/*
 * Lays out small interfaces and checks the flat list of draw commands they turn into: order, pixel
 * rectangles, clips and font sizes. Positions go in as canvas units with y upwards, while the
 * commands hold screen pixels with y downwards from the top-left, so many expected values subtract
 * from the screen height. Most tests go through collectDrawList for the interface alone; the last
 * goes through FrameBuilder, which puts the world in front of it in the list.
 */
#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

class DrawTest : public UiFixture {
  protected:
    // Collects from a fresh list on each call, so a test can change the scene and draw again
    // without seeing earlier commands.
    std::vector<DrawCommand> draw() {
        DrawList list;
        collectDrawList(scene, list);
        return list.commands();
    }
    // Reduces the commands to names so that order can be compared in one line; a command without
    // an asset shows as "(rect)".
    static std::vector<std::string> assets(const std::vector<DrawCommand>& cmds) {
        std::vector<std::string> out;
        for (const auto& c : cmds)
            out.push_back(c.asset ? *c.asset : std::string("(rect)"));
        return out;
    }
};

TEST_F(DrawTest, CanvasesBySortOrderThenTreesInSiblingOrder) {
    // Created before the other objects but with sort order 5, so its tooltip must still come last.
    GameObject* top = Builder::canvas(scene, "Top", 5);
    Builder(top, "Tip").image("tooltip");
    GameObject* panel = Builder(canvas, "Panel").image("panel");
    // A child is drawn right after its parent and before the parent's next sibling: panel, icon,
    // later.
    Builder(panel, "Icon").image("icon");
    Builder(canvas, "Later").image("later");
    GameObject* hidden = Builder(canvas, "Hidden").image("hidden");
    hidden->setActive(false);
    // Disabling the component hides it just as deactivating the object does, so neither "hidden"
    // nor "off" reaches the list.
    Builder(canvas, "Off").image("off").component<Image>()->setEnabled(false);
    EXPECT_EQ(assets(draw()), (std::vector<std::string>{"panel", "icon", "later", "tooltip"}));
}

TEST_F(DrawTest, ImagesInTopLeftPixelsWithTheirLook) {
    // Half of the 1920 x 1080 reference, so one canvas unit becomes 0.5 px.
    scene.setScreenSize({960, 540});
    auto b =
        Builder(canvas, "Bar").place(Align::LowerLeft, 400, 40, 100, 100).panel(Color::rgb(0xC8642D), 10);
    b.fillAmount(0.5f);
    Builder(canvas, "Frame").place(Align::UpperLeft, 200, 200).image("frame").slice(8, 8, 8, 8);
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, DrawKind::FillRect);
    // The width is 400 x 0.5 fill x 0.5 scale = 100. The bar spans 50 to 70 px from the bottom, so
    // its top is at 540 - 70 = 470.
    EXPECT_EQ(cmds[0].dst, (Rect{50, 540 - 70, 100, 20})); // half the bar, half scale
    EXPECT_FLOAT_EQ(cmds[0].radius, 5);
    EXPECT_EQ(cmds[0].color, Color::rgb(0xC8642D));
    EXPECT_EQ(cmds[1].kind, DrawKind::Sprite);
    EXPECT_EQ(cmds[1].dst, (Rect{0, 0, 100, 100}));
    // The slice borders are not scaled with the screen, unlike the radius above, which went from
    // 10 to 5.
    EXPECT_FLOAT_EQ(cmds[1].slice[0], 8);
    EXPECT_FALSE(cmds[1].clipped);
}

TEST_F(DrawTest, ASpriteBarIsCutAtItsFill) {
    // A plain panel gets a narrower rectangle, but a sprite keeps its full 400 width so the
    // picture is not squeezed. The clip does the cutting: 400 x 0.25 = 100 wide, with its top at
    // 1080 - 40 = 1040.
    Builder(canvas, "Progress").place(Align::LowerLeft, 400, 40).image("bar").fillAmount(0.25f);
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0].dst.w, 400);
    ASSERT_TRUE(cmds[0].clipped);
    EXPECT_EQ(cmds[0].clip, (Rect{0, 1040, 100, 40}));
}

TEST_F(DrawTest, ScrollViewportsClipAndDropRowsOutOfView) {
    // Ten rows of 100 in a 300 high view: rows 0 to 2 fill it exactly, and row 3 starts on the
    // lower edge, so it is dropped.
    auto view = Builder(canvas, "List").place(Align::LowerLeft, 400, 300, 0, 0).scrollList(0);
    for (int i = 0; i < 10; ++i)
        Builder(view.content(), "Row").layout(-1, 100).image("row" + std::to_string(i));
    auto cmds = draw();
    // The clear catcher, then the three rows that show (and none that cannot).
    std::vector<std::string> drawn;
    for (const auto& c : cmds)
        if (c.kind == DrawKind::Sprite) {
            drawn.push_back(*c.asset);
            ASSERT_TRUE(c.clipped);
            // The view stands on the bottom of the screen, so its top is at 1080 - 300 = 780.
            EXPECT_EQ(c.clip, (Rect{0, 780, 400, 300}));
        }
    EXPECT_EQ(drawn, (std::vector<std::string>{"row0", "row1", "row2"}));
}

TEST_F(DrawTest, PopInScaleShrinksTheWholePopup) {
    GameObject* popup = Builder(canvas, "Popup").size(800, 600).image("panel");
    Builder(popup, "Title").place(Align::UpperCenter, 800, 100).label("Ramp", 40);
    // Scaling happens around the centre: 800 x 600 becomes 400 x 300 about (960, 540), which puts
    // the corner at (760, 390). The title inherits the scale, so its font goes from 40 to 20.
    popup->transform().localScale = {0.5f, 0.5f, 1};
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].dst, (Rect{760, 390, 400, 300}));
    EXPECT_FLOAT_EQ(cmds[1].fontSize, 20);
    EXPECT_GE(cmds[1].dst.y, 390);
}

TEST_F(DrawTest, AWorldSpaceCanvasFollowsTheCamera) {
    GameObject* cam = scene.createObject("Main Camera");
    auto* camera = cam->addComponent<Camera2D>();
    camera->orthographicSize = 5; // 108 screen pixels a world unit
    auto holder = Builder::canvas(scene, "TimeLabelHolder").size(200, 100);
    // The canvas's 200 x 100 units cover 2 x 1 world units, so a canvas unit is 0.01 of a world
    // unit, or 1.08 px at this zoom.
    holder.component<Canvas>()->renderMode = Canvas::RenderMode::WorldSpace;
    holder.get()->transform().localPosition = {2, 1, 0};
    Builder(holder, "TimerLabel").stretch().label("02:00", 40);
    auto button = Builder(holder, "BuyButton").place(Align::LowerLeft, 100, 50).image("buy").button();

    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 2u);
    // 2 x 1 world units centred on (2, 1): 216 x 108 px around (1176, 648) from the bottom.
    Rect text = cmds[0].dst;
    EXPECT_NEAR(cmds[0].fontSize, 40 * 1.08, 1e-3);
    EXPECT_GT(text.x, 1176 - 108);
    EXPECT_LT(text.x + text.w, 1176 + 108);
    EXPECT_EQ(*cmds[1].asset, "buy");
    EXPECT_NEAR(cmds[1].dst.x, 1176 - 108, 1e-3);
    // The button's 50 units fill the lower half of the canvas, so its top edge is the canvas
    // centre, 648 px from the bottom.
    EXPECT_NEAR(cmds[1].dst.y, 1080 - 648, 1e-3);
    EXPECT_NEAR(cmds[1].dst.w, 108, 1e-3);
    // Raycasts take y from the bottom, unlike the commands. The button covers x 1068 to 1176 and y
    // 594 to 648, so (1076, 598) is just inside its lower-left corner.
    EXPECT_EQ(events.raycastUI({1176 - 100, 648 - 50}), button.get());

    // Zooming out halves everything; the label keeps its layout.
    GameObject* timer = holder.get() ? holder.get()->find("TimerLabel") : nullptr;
    const Label* timerLabel = timer ? timer->getComponent<Label>() : nullptr;
    ASSERT_NE(timerLabel, nullptr);
    size_t layouts = timerLabel->layoutCount();
    // The camera now shows 20 units, 54 px each, so the button one unit wide measures 54. The text
    // must be scaled when drawn rather than laid out again.
    camera->orthographicSize = 10;
    cmds = draw();
    EXPECT_NEAR(cmds[1].dst.w, 54, 1e-3);
    EXPECT_EQ(timerLabel->layoutCount(), layouts);
}

TEST_F(DrawTest, FrameIsTheWorldThenTheInterface) {
    GameObject* cam = scene.createObject("Main Camera");
    cam->addComponent<Camera2D>();
    GameObject* ground = scene.createObject("Ground");
    auto* sprite = ground->addComponent<SpriteRenderer>("ground");
    sprite->size = Vec2{2, 2};
    Builder(canvas, "StatusBar").top(120).image("bar");
    DrawList list;
    list.add(DrawKind::FillRect); // last frame's leftovers are cleared
    FrameBuilder::build(scene, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(*list.commands()[0].asset, "ground");
    EXPECT_EQ(*list.commands()[1].asset, "bar");
}

} // namespace

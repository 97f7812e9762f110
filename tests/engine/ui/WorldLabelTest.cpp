// A text standing in the world: it pans and zooms with the camera, wears the scene theme,
// never catches the pointer, and costs nothing more while its text stays the same.
#include "engine/ui/WorldLabel.h"

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Theme.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera2D.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

// Gives each test a camera at the world origin and one label at (2, 1). The base fixture has
// already started the scene by then, so both components join a running scene.
class WorldLabelTest : public UiFixture {
  protected:
    WorldLabelTest() {
        GameObject* cam = scene.createObject("Main Camera");
        camera = cam->addComponent<Camera2D>();
        camera->orthographicSize = 5; // 108 screen pixels a world unit on 1080
        holder = scene.createObject("Clock");
        holder->transform().localPosition = {2, 1, 0};
        label = holder->addComponent<WorldLabel>();
        label->setText("01:02:03");
    }
    // Runs one tick and returns that frame's draw commands by value, so a test can hold on to one
    // frame while it draws the next.
    std::vector<DrawCommand> draw() {
        scene.tick(1.f / 60);
        DrawList list;
        collectDrawList(scene, list);
        return list.commands();
    }
    // Returns the first command of the given kind in draw order, or null. The pointer leads into
    // the vector passed in, so it is void once that vector is assigned again; look the command up
    // anew after each draw().
    static const DrawCommand* find(const std::vector<DrawCommand>& cmds, DrawKind kind) {
        for (const DrawCommand& c : cmds)
            if (c.kind == kind)
                return &c;
        return nullptr;
    }

    Camera2D* camera = nullptr;
    GameObject* holder = nullptr;
    WorldLabel* label = nullptr;
};

TEST_F(WorldLabelTest, StandsOnItsPositionAndFollowsPanAndZoom) {
    auto cmds = draw();
    const DrawCommand* pill = find(cmds, DrawKind::FillRect);
    const DrawCommand* text = find(cmds, DrawKind::Text);
    ASSERT_NE(pill, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text->asset, "01:02:03");
    // (2, 1) is (1176, 648) from the bottom: the pill's bottom centre, 1.08 px a layout unit.
    const Vec2 size = label->size();
    // The world point is 2 * 108 = 216 pixels right of the screen centre, so 960 + 216 = 1176.
    EXPECT_NEAR(pill->dst.x + pill->dst.w / 2, 1176, 0.01);
    // Draw commands count y downwards from the top while screen points count upwards, so the
    // pill's lower edge is dst.y + dst.h and has to equal 1080 - 648 = 432.
    EXPECT_NEAR(pill->dst.y + pill->dst.h, 1080 - 648, 0.01);
    EXPECT_NEAR(pill->dst.w, size.x * 1.08f, 0.01);
    EXPECT_NEAR(text->fontSize, WorldLabel::kDefaultFontSize * 1.08f, 1e-3);
    EXPECT_GE(text->dst.x, pill->dst.x);
    EXPECT_LE(text->dst.x + text->dst.w, pill->dst.x + pill->dst.w + 0.01f);
    const Rect onScreen = label->screenRect();
    EXPECT_NEAR(onScreen.x, pill->dst.x, 0.01);

    // Zoomed out to twice the view, the pill is half as big, about the same world point.
    camera->orthographicSize = 10;
    // The view is now 20 units high, so a unit is 1080 / 20 = 54 pixels and a layout unit 0.54.
    // The size in layout units is the one taken before the zoom, as zooming must not change it.
    cmds = draw();
    pill = find(cmds, DrawKind::FillRect);
    ASSERT_NE(pill, nullptr);
    EXPECT_NEAR(pill->dst.w, size.x * 0.54f, 0.01);
    EXPECT_NEAR(pill->dst.x + pill->dst.w / 2, 960 + 2 * 54, 0.01);
    EXPECT_NEAR(pill->dst.y + pill->dst.h, 1080 - (540 + 54), 0.01);

    // Panned one unit left, the label moves one unit's pixels right.
    camera->transform().localPosition = {-1, 0, 0};
    cmds = draw();
    pill = find(cmds, DrawKind::FillRect);
    ASSERT_NE(pill, nullptr);
    // The label at x = 2 is three units from a camera at x = -1, which puts it at 960 + 162 =
    // 1122.
    EXPECT_NEAR(pill->dst.x + pill->dst.w / 2, 960 + 3 * 54, 0.01);
}

TEST_F(WorldLabelTest, WearsTheThemeAndLetsThePointerThrough) {
    // The fixture's label exists before the theme is changed and the second one is added after it.
    // The colour checks look at the second.
    Theme& theme = Theme::of(scene);
    theme.surface = Color::rgb(0x3C4A57);
    theme.text = Color::rgb(0xF4F1EA);
    GameObject* other = scene.createObject("Name");
    auto* themed = other->addComponent<WorldLabel>();
    themed->setText("Water tower");
    auto cmds = draw();
    std::vector<const DrawCommand*> pills;
    for (const DrawCommand& c : cmds)
        if (c.kind == DrawKind::FillRect)
            pills.push_back(&c);
    // Exactly two rectangles means one pill for each label and no other fill in the frame. The
    // later label is drawn second, so index 1 is the one made here.
    ASSERT_EQ(pills.size(), 2u);
    EXPECT_EQ(pills[1]->color, Color::rgb(0x3C4A57));
    ASSERT_NE(themed->label(), nullptr);
    EXPECT_EQ(themed->label()->color, Color::rgb(0xF4F1EA));
    EXPECT_GT(pills[1]->radius, 0);

    // Nothing of either label is a target: the world below gets the press.
    const Rect r = label->screenRect();
    // The second label has no position of its own and stands at the world origin, so the two
    // checks probe different places on the screen.
    EXPECT_EQ(events.raycastUI(r.center()), nullptr);
    EXPECT_EQ(events.raycastUI(themed->screenRect().center()), nullptr);
}

TEST_F(WorldLabelTest, TheSameTextCostsNothingAndANewOneIsFittedOnce) {
    auto first = draw();
    // The counters are read after the first draw, so they already include the first fit and
    // layout. From here on, setting an equal text must leave both untouched, and the commands must
    // match the first frame exactly.
    const size_t fits = label->fitCount();
    ASSERT_NE(label->label(), nullptr);
    const size_t layouts = label->label()->layoutCount();
    const Vec2 size = label->size();
    for (int i = 0; i < 5; ++i) {
        label->setText("01:02:03");
        auto again = draw();
        ASSERT_EQ(again.size(), first.size());
        for (size_t k = 0; k < again.size(); ++k) {
            EXPECT_EQ(again[k].dst, first[k].dst) << k;
            EXPECT_EQ(again[k].color, first[k].color) << k;
        }
    }
    EXPECT_EQ(label->fitCount(), fits);
    EXPECT_EQ(label->label()->layoutCount(), layouts);

    label->setText("1d 01:02:03");
    draw();
    draw();
    // Two frames follow the one change, so a fit repeated on every frame would show up as fits +
    // 2.
    EXPECT_EQ(label->fitCount(), fits + 1);
    EXPECT_GT(label->size().x, size.x) << "a longer text widens the pill";
    // The text is longer but still a single line in the same font, so only the width may grow.
    EXPECT_EQ(label->size().y, size.y);
}

TEST_F(WorldLabelTest, AnIconStandsBeforeTheText) {
    // Taken before any frame has been drawn, so size() must already hold the fitted width at this
    // point.
    const float plain = label->size().x;
    label->setIcon("clock");
    auto cmds = draw();
    const DrawCommand* icon = find(cmds, DrawKind::Sprite);
    const DrawCommand* text = find(cmds, DrawKind::Text);
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*icon->asset, "clock");
    // The icon has to end where the text begins or earlier; the small allowance only absorbs
    // rounding.
    EXPECT_LT(icon->dst.x + icon->dst.w, text->dst.x + 0.01f);
    EXPECT_GT(label->size().x, plain);
    label->setIcon("");
    cmds = draw();
    EXPECT_EQ(find(cmds, DrawKind::Sprite), nullptr);
    // The width must return to the plain one, so the gap beside the icon has to go together with
    // the icon.
    EXPECT_FLOAT_EQ(label->size().x, plain);
}

TEST_F(WorldLabelTest, HiddenWithItsObject) {
    holder->setActive(false);
    auto cmds = draw();
    // Both the text and its pill must be gone, as either one left behind would still be seen.
    EXPECT_EQ(find(cmds, DrawKind::Text), nullptr);
    EXPECT_EQ(find(cmds, DrawKind::FillRect), nullptr);
    // The change must not be lost while the object is inactive: the first frame after it returns
    // has to show this text, not the old one.
    label->setText("00:00:05"); // written while hidden, shown as written
    holder->setActive(true);
    cmds = draw();
    const DrawCommand* text = find(cmds, DrawKind::Text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text->asset, "00:00:05");
}

} // namespace

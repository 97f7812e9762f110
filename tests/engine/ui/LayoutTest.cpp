#include "UiFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

class LayoutTest : public UiFixture {
  protected:
    // A 400 x 600 container with its lower-left corner at the canvas origin.
    GameObject* container() { return Builder(canvas, "List").place(Align::LowerLeft, 400, 600); }
    Rect rectOf(GameObject* o) {
        LayoutRebuilder::forceRebuild(*o);
        return o->getComponent<RectTransform>()->rect();
    }
};

TEST_F(LayoutTest, VerticalGroupStacksRowsFromTheTopWithPaddingAndSpacing) {
    GameObject* list = container();
    Builder::on(list).vertical(10, Padding{20, 30, 40, 0});
    std::vector<GameObject*> rows;
    for (float h : {100.f, 50.f, 80.f})
        rows.push_back(Builder(list, "Row").layout(-1, h));
    // Full inner width (400 - 20 - 30), heights their own, 40 from the top, 10 apart.
    EXPECT_EQ(rectOf(rows[0]), (Rect{20, 600 - 40 - 100, 350, 100}));
    EXPECT_EQ(rectOf(rows[1]), (Rect{20, 600 - 150 - 50, 350, 50}));
    EXPECT_EQ(rectOf(rows[2]), (Rect{20, 600 - 210 - 80, 350, 80}));
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoPlace) {
    GameObject* list = container();
    Builder::on(list).vertical(0);
    GameObject* a = Builder(list, "A").layout(-1, 100);
    Builder(list, "Hidden").layout(-1, 100).active(false);
    Builder(list, "Badge").layout(-1, 100).ignoreLayout().place(Align::LowerRight, 10, 10);
    GameObject* b = Builder(list, "B").layout(-1, 100);
    EXPECT_EQ(rectOf(a).y, 500);
    EXPECT_EQ(rectOf(b).y, 400);
    EXPECT_EQ(rectOf(list->find("Badge")), (Rect{390, 0, 10, 10}));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareWidthByFlexibleSize) {
    GameObject* bar = container();
    Builder::on(bar).horizontal(0).controlSize(true, true).expand(false, true);
    GameObject* fixed = Builder(bar, "Fixed").layout(100, -1);
    GameObject* grow1 = Builder(bar, "Grow1").layout(0, -1, 1);
    GameObject* grow3 = Builder(bar, "Grow3").layout(0, -1, 3);
    // 300 spare shared 1:3 after the fixed 100; full height.
    EXPECT_EQ(rectOf(fixed), (Rect{0, 0, 100, 600}));
    EXPECT_EQ(rectOf(grow1), (Rect{100, 0, 75, 600}));
    EXPECT_EQ(rectOf(grow3), (Rect{175, 0, 225, 600}));
}

TEST_F(LayoutTest, ChildAlignmentPlacesRowsThatDoNotFill) {
    GameObject* list = container();
    auto* g = Builder::on(list).vertical(0).component<VerticalLayoutGroup>();
    g->childControlWidth = false;
    g->childForceExpandWidth = false;
    g->childAlignment = Align::MiddleRight;
    GameObject* row = Builder(list, "Row").size(100, 100);
    EXPECT_EQ(rectOf(row), (Rect{300, 250, 100, 100}));
}

TEST_F(LayoutTest, GridFillsRowsOfCellsFromTheUpperLeft) {
    GameObject* grid = container();
    Builder::on(grid).grid({100, 50}, {10, 5});
    std::vector<GameObject*> cells;
    for (int i = 0; i < 5; ++i)
        cells.push_back(Builder(grid, "Cell"));
    // 400 wide holds three 100 cells 10 apart.
    EXPECT_EQ(rectOf(cells[0]), (Rect{0, 550, 100, 50}));
    EXPECT_EQ(rectOf(cells[2]), (Rect{220, 550, 100, 50}));
    EXPECT_EQ(rectOf(cells[3]), (Rect{0, 495, 100, 50}));

    auto* g = grid->getComponent<GridLayoutGroup>();
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    EXPECT_EQ(rectOf(cells[2]), (Rect{0, 495, 100, 50}));
    EXPECT_EQ(rectOf(cells[4]), (Rect{0, 440, 100, 50}));
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsRows) {
    GameObject* content = Builder(canvas, "Content").anchors({0, 1}, {1, 1}).pivot({0.5f, 1}).size(0, 0);
    Builder::on(content).vertical(10).fit(FitMode::Unconstrained, FitMode::PreferredSize);
    for (int i = 0; i < 4; ++i)
        Builder(content, "Row").layout(-1, 100);
    EXPECT_EQ(rectOf(content), (Rect{0, 1080 - 430, 1920, 430}));
    Builder(content, "Row").layout(-1, 100);
    EXPECT_FLOAT_EQ(rectOf(content).h, 540);
}

TEST_F(LayoutTest, WrappedLabelHeightFollowsTheWidthItIsGiven) {
    GameObject* list = Builder(canvas, "List").place(Align::LowerLeft, 90, 600);
    Builder::on(list).vertical(0).controlSize(true, true).expand(true, false);
    // 11 units a glyph at size 20: three words of four letters wrap into three lines of 24.
    GameObject* text = Builder(list, "Text").label("aaaa bbbb cccc", 20);
    EXPECT_FLOAT_EQ(rectOf(text).h, 72);
    EXPECT_FLOAT_EQ(rectOf(text).w, 90);
}

TEST_F(LayoutTest, LayoutElementOutranksTheLabel) {
    GameObject* list = container();
    Builder::on(list).vertical(0).controlSize(true, true).expand(true, false);
    GameObject* text = Builder(list, "Text").label("one line", 20).layout(-1, 150);
    EXPECT_FLOAT_EQ(rectOf(text).h, 150);
}

} // namespace

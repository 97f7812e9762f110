#include "engine/ui/Label.h"

#include "UiFixture.h"
#include "engine/render/DrawList.h"
#include "engine/ui/LabelSizeGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

// The approximate metrics: every glyph 0.55 em wide, lines 1.2 em.
class LabelTest : public UiFixture {
  protected:
    Label* makeLabel(std::string text, float w, float h, float size = 20) {
        GameObject* o =
            Builder(canvas, "Label").anchor({0, 0}).pivot({0, 0}).pos(100, 100).size(w, h).label(text, size);
        return o->getComponent<Label>();
    }
    std::vector<DrawCommand> draw() {
        DrawList list;
        collectDrawList(scene, list);
        return list.commands();
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        for (const auto& c : draw())
            if (c.kind == DrawKind::Text)
                out.push_back(*c.asset);
        return out;
    }
};

TEST_F(LabelTest, UpperCaseStyleChangesWhatIsDrawnNotTheText) {
    Label* l = makeLabel("<color=red>sell</color> now", 400, 100);
    l->setUppercase(true);
    EXPECT_EQ(l->text(), "<color=red>sell</color> now");
    EXPECT_EQ(texts(), (std::vector<std::string>{"SELL", " NOW"}));
}

TEST_F(LabelTest, StaticLabelIsNotLaidOutAgain) {
    Label* l = makeLabel("<sprite name=dollar>1200", 400, 100);
    draw();
    size_t first = l->layoutCount();
    ASSERT_GE(first, 1u);
    draw();
    draw();
    EXPECT_EQ(l->layoutCount(), first);

    // Colour, outline and moving do not change the layout.
    l->color = Color::rgb(0xF2C230);
    l->outlineWidth = 0.5f;
    l->getComponent<RectTransform>()->anchoredPosition = {300, 300};
    l->setText("<sprite name=dollar>1200"); // the same text
    draw();
    EXPECT_EQ(l->layoutCount(), first);

    l->setText("<sprite name=dollar>1300");
    draw();
    EXPECT_EQ(l->layoutCount(), first + 1);
    l->getComponent<RectTransform>()->sizeDelta = {500, 100};
    draw();
    EXPECT_EQ(l->layoutCount(), first + 2);
    l->setFontSize(24);
    draw();
    EXPECT_EQ(l->layoutCount(), first + 3);
}

TEST_F(LabelTest, IconsBecomeSpriteCommandsInReadingOrder) {
    makeLabel("<sprite name=clock> 5m <sprite name=\"energy\">", 600, 100);
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, DrawKind::Sprite);
    EXPECT_EQ(*cmds[0].asset, "clock");
    EXPECT_EQ(cmds[1].kind, DrawKind::Text);
    EXPECT_EQ(*cmds[1].asset, " 5m ");
    EXPECT_EQ(cmds[2].kind, DrawKind::Sprite);
    EXPECT_EQ(*cmds[2].asset, "energy");
    EXPECT_LT(cmds[0].dst.x, cmds[1].dst.x);
    EXPECT_LT(cmds[1].dst.x, cmds[2].dst.x);
    EXPECT_FLOAT_EQ(cmds[0].dst.w, 20); // an icon is one font size square
}

TEST_F(LabelTest, WrapsAtSpacesWithinTheWidth) {
    // 11 px a glyph: "aaaa bbbb" is 99 px, more than the 90 px box.
    Label* l = makeLabel("aaaa bbbb cccc", 90, 200);
    l->setAlignment(Align::UpperLeft);
    const TextLayoutResult& r = l->currentLayout();
    EXPECT_EQ(r.lines, 3);
    ASSERT_EQ(r.pieces.size(), 3u);
    EXPECT_EQ(r.pieces[1].text, "bbbb");
    EXPECT_FLOAT_EQ(r.pieces[1].y, 24); // second line, 1.2 em down
    for (const auto& p : r.pieces)
        EXPECT_LE(p.x + p.w, 90.f);

    l->setWordWrap(false);
    EXPECT_EQ(l->currentLayout().lines, 1);
}

TEST_F(LabelTest, AWordWiderThanTheBoxIsBrokenBetweenLetters) {
    Label* l = makeLabel("Fahrzeugteileverkauf", 100, 300);
    const TextLayoutResult& r = l->currentLayout();
    EXPECT_GT(r.lines, 1);
    for (const auto& p : r.pieces)
        EXPECT_LE(p.w, 100.f);
    std::string joined;
    for (const auto& p : r.pieces)
        joined += p.text;
    EXPECT_EQ(joined, "Fahrzeugteileverkauf");
}

TEST_F(LabelTest, AlignmentPlacesLinesInTheBox) {
    Label* l = makeLabel("abcd", 200, 100); // 44 x 24
    struct Case {
        Align a;
        float x, y;
    } cases[] = {{Align::UpperLeft, 0, 0}, {Align::MiddleCenter, 78, 38}, {Align::LowerRight, 156, 76}};
    for (const auto& c : cases) {
        l->setAlignment(c.a);
        const auto& p = l->currentLayout().pieces.at(0);
        EXPECT_FLOAT_EQ(p.x, c.x) << int(c.a);
        EXPECT_FLOAT_EQ(p.y, c.y) << int(c.a);
    }
}

TEST_F(LabelTest, AutoSizeShrinksToFitButNotBelowTheMinimum) {
    Label* l = makeLabel("abcdefghij", 110, 100, 40); // 10 glyphs: fits at 20
    l->setWordWrap(false);
    l->setAutoSize(true, 12);
    EXPECT_FLOAT_EQ(l->currentLayout().fontSize, 20);
    l->setAutoSize(true, 30);
    EXPECT_FLOAT_EQ(l->currentLayout().fontSize, 30);
    l->setAutoSize(false);
    EXPECT_FLOAT_EQ(l->currentLayout().fontSize, 40);
}

TEST_F(LabelTest, CaptionsOfOneGroupAreDrawnAtTheSizeTheLongestFitsAt) {
    // 110 wide at 0.55 em a glyph: four glyphs fit at 40, ten only at 20, six at 33.
    Label* shortOne = makeLabel("abcd", 110, 100, 40);
    Label* longOne = makeLabel("abcdefghij", 110, 100, 40);
    Label* middle = makeLabel("abcdef", 110, 100, 40);
    Label* alone = makeLabel("abcdef", 110, 100, 40);
    for (Label* l : {shortOne, longOne, middle, alone}) {
        l->setWordWrap(false);
        l->setAutoSize(true, 12);
    }
    LabelSizeGroup::join({shortOne, longOne, middle});
    EXPECT_FLOAT_EQ(shortOne->currentLayout().fontSize, 20);
    EXPECT_FLOAT_EQ(middle->currentLayout().fontSize, 20);
    EXPECT_FLOAT_EQ(longOne->currentLayout().fontSize, 20);
    EXPECT_TRUE(shortOne->currentLayout().fits);
    // What a member fits at on its own is not changed by the group.
    EXPECT_FLOAT_EQ(shortOne->fittedFontSize(), 40);
    // A label outside the group shrinks only as far as it must.
    EXPECT_FLOAT_EQ(alone->currentLayout().fontSize, 33);
    // A hidden member, or one without text, no longer holds the others down.
    longOne->gameObject().setActive(false);
    EXPECT_FLOAT_EQ(shortOne->currentLayout().fontSize, 33);
    EXPECT_FLOAT_EQ(middle->currentLayout().fontSize, 33);
    longOne->gameObject().setActive(true);
    longOne->setText("");
    EXPECT_FLOAT_EQ(shortOne->currentLayout().fontSize, 33);
    // And what is drawn is the group's size too.
    longOne->setText("abcdefghij");
    int drawn = 0;
    for (const auto& c : draw())
        if (c.kind == DrawKind::Text && *c.asset == "abcd") {
            ++drawn;
            EXPECT_FLOAT_EQ(c.fontSize, 20);
        }
    EXPECT_EQ(drawn, 1);
}

TEST_F(LabelTest, DrawCommandsCarryPixelsColourAndOutline) {
    scene.setScreenSize({960, 540}); // half the reference: 0.5 px per unit
    Label* l = makeLabel("<b>Go</b>", 400, 100, 40);
    l->setAlignment(Align::UpperLeft);
    l->color = Color::rgb(0xF4F1EA);
    l->outlineWidth = 0.5f;
    auto cmds = draw();
    ASSERT_EQ(cmds.size(), 1u);
    const DrawCommand& c = cmds[0];
    EXPECT_FLOAT_EQ(c.fontSize, 20);
    EXPECT_TRUE(c.bold);
    EXPECT_EQ(c.color, Color::rgb(0xF4F1EA));
    EXPECT_FLOAT_EQ(c.outlineWidth, 2); // a tenth of the 20 px font
    // The box's top-left: x = 100 units, top = 200 units up, on a 540 px high screen.
    EXPECT_FLOAT_EQ(c.dst.x, 50);
    EXPECT_FLOAT_EQ(c.dst.y, 540 - 100);
}

TEST_F(LabelTest, EmptyTextDrawsNothing) {
    makeLabel("", 100, 100);
    EXPECT_TRUE(draw().empty());
}

} // namespace

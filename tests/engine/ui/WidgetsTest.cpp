#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "support/Require.h"

#include <gtest/gtest.h>
#include <vector>

using namespace rm;
using namespace rm::ui;
using rm::ui::test::UiFixture;

namespace {

class WidgetsTest : public UiFixture {};

TEST_F(WidgetsTest, ToggleFlipsOnClickAndRaisesOnlyWhenAsked) {
    std::vector<bool> seen;
    auto b = box(canvas, "MusicToggle", 100, 100).toggle(false, [&](bool on) { seen.push_back(on); });
    auto* t = b.component<Toggle>();
    ASSERT_NE(t, nullptr);
    auto* mark = t->graphic();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->enabled());

    tap({150, 150});
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    tap({150, 150});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    t->setIsOnWithoutNotify(true);
    EXPECT_TRUE(t->isOn());
    EXPECT_TRUE(mark->enabled());
    t->setIsOn(true); // no change, no event
    EXPECT_EQ(seen.size(), 2u);

    t->setInteractable(false);
    tap({150, 150});
    EXPECT_TRUE(t->isOn());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetsTest, ToggleGroupKeepsOneOn) {
    GameObject* groupObject = Builder(canvas, "Tabs").stretch();
    auto* group = groupObject->addComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    for (int i = 0; i < 3; ++i) {
        t.push_back(box(groupObject, "Tab", float(100 + 300 * i), 100).toggle(i == 0).component<Toggle>());
        t.back()->setGroup(group);
    }
    int offEvents = 0;
    t[0]->onValueChanged.add([&](bool on) { offEvents += !on; });
    tap({450, 150});
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    EXPECT_EQ(offEvents, 1);
    tap({450, 150}); // the one on cannot be switched off
    EXPECT_TRUE(t[1]->isOn());
    group->allowSwitchOff = true;
    tap({450, 150});
    EXPECT_FALSE(group->anyTogglesOn());
}

TEST_F(WidgetsTest, SliderClampsRoundsAndNotifiesOnlyWhenAsked) {
    std::vector<float> seen;
    auto b = Builder(canvas, "VolumeSlider").place(Align::LowerLeft, 400, 40, 100, 100);
    b.slider(0, 1, 0.5f, [&](float v) { seen.push_back(v); });
    auto* s = b.component<Slider>();
    EXPECT_FLOAT_EQ(s->value(), 0.5f);
    EXPECT_TRUE(seen.empty());
    s->setValue(2);
    EXPECT_FLOAT_EQ(s->value(), 1);
    s->setValueWithoutNotify(0.25f);
    EXPECT_FLOAT_EQ(s->value(), 0.25f);
    EXPECT_EQ(seen, (std::vector<float>{1}));
    // The fill follows the value.
    EXPECT_FLOAT_EQ(s->fillRect()->anchorMax.x, 0.25f);

    s->setMaxValue(100);
    s->setWholeNumbers(true);
    s->setValue(33.4f);
    EXPECT_FLOAT_EQ(s->value(), 33);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.33f);
}

TEST_F(WidgetsTest, SliderFollowsThePressAndTheDrag) {
    auto b = Builder(canvas, "Slider").place(Align::LowerLeft, 400, 40, 100, 100);
    b.slider(0, 100, 0);
    auto* s = b.component<Slider>();
    ASSERT_NE(s, nullptr);
    std::vector<float> seen;
    s->onValueChanged.add([&](float v) { seen.push_back(v); });
    down({200, 120}); // a quarter of the way along
    EXPECT_NEAR(s->value(), 25, 0.01);
    moveTo({203, 120}); // dragged from the first pixel, no threshold
    EXPECT_NEAR(s->value(), 25.75, 0.01);
    moveTo({900, 120});
    EXPECT_FLOAT_EQ(s->value(), 100);
    up({900, 120});
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(WidgetsTest, ProgressBarIgnoresTheFinger) {
    auto b = Builder(canvas, "LevelProgressSlider").place(Align::LowerLeft, 400, 40, 100, 100);
    b.progressBar(0, 100, 40);
    auto* s = b.component<Slider>();
    tap({450, 120});
    EXPECT_FLOAT_EQ(s->value(), 40);
    EXPECT_FLOAT_EQ(s->fillRect()->anchorMax.x, 0.4f);
}

class DropdownTest : public WidgetsTest {
  protected:
    void SetUp() override {
        auto b = Builder(canvas, "LanguageDropdown").place(Align::UpperLeft, 400, 60, 100, -100);
        b.dropdown({"English", "Español", "Romana", "Italian"}, 0, [this](int v) { seen.push_back(v); });
        dropdown = b.component<Dropdown>();
        frame();
    }
    Vec2 itemCentre(int i) {
        return dropdown->items().at(size_t(i))->getComponent<RectTransform>()->rect().center();
    }
    Vec2 field() { return dropdown->getComponent<RectTransform>()->rect().center(); }

    Dropdown* dropdown = nullptr;
    std::vector<int> seen;
};

TEST_F(DropdownTest, CaptionShowsTheValueAndWithoutNotifyIsQuiet) {
    EXPECT_EQ(rm::test::Require(dropdown->captionText(), "the caption")->text(), "English");
    dropdown->setValueWithoutNotify(2);
    EXPECT_EQ(rm::test::Require(dropdown->captionText(), "the caption")->text(), "Romana");
    EXPECT_TRUE(seen.empty());
    dropdown->setValue(3);
    dropdown->setValue(99); // clamped to the last entry, which it already is
    EXPECT_EQ(seen, (std::vector<int>{3}));
}

TEST_F(DropdownTest, ClickOpensTheListAboveEverythingAndChoosingClosesIt) {
    GameObject* cover = box(canvas, "LaterPopup", 0, 0);
    rm::test::Require(cover->getComponent<RectTransform>(), "the cover's rect")->sizeDelta = {1920, 1080};
    cover->setAsFirstSibling(); // under the field, over nothing the list needs
    tap(field());
    ASSERT_TRUE(dropdown->isExpanded());
    ASSERT_EQ(dropdown->items().size(), 4u);
    EXPECT_EQ(
        rm::test::Require(rm::test::Require(dropdown->listRoot(), "the open list")->getComponent<Canvas>(),
                          "the list's canvas")
            ->sortOrder,
        Dropdown::kListSortOrder);
    // The list opens below the field.
    EXPECT_LT(itemCentre(0).y, dropdown->getComponent<RectTransform>()->rect().y);
    tap(itemCentre(1));
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(rm::test::Require(dropdown->captionText(), "the caption")->text(), "Español");
}

TEST_F(DropdownTest, APressOutsideClosesTheListUnchanged) {
    tap(field());
    ASSERT_TRUE(dropdown->isExpanded());
    tap({1800, 100});
    EXPECT_FALSE(dropdown->isExpanded());
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_TRUE(seen.empty());
}

TEST_F(DropdownTest, HidingThePopupClosesItsList) {
    tap(field());
    dropdown->gameObject().setActive(false);
    EXPECT_FALSE(dropdown->isExpanded());
}

class ScrollTest : public WidgetsTest {
  protected:
    void SetUp() override {
        auto view = Builder(canvas, "ListScrollRect").place(Align::LowerLeft, 400, 300).scrollList(0);
        for (int i = 0; i < 10; ++i)
            Builder(view.content(), "Row").layout(-1, 100).image();
        scroll = view.component<ScrollRect>();
        content = rm::test::Require(scroll, "the scroll rect")->content();
        frame();
    }
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollTest, ContentIsClampedToTheViewportEdges) {
    content->anchoredPosition.y = -50; // above the top
    scroll->clamp();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    content->anchoredPosition.y = 5000; // past the bottom: 1000 of rows in 300
    scroll->clamp();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollTest, WheelScrollsAndStopsAtTheEnds) {
    scene.input().mouseMove({200, 150});
    scene.input().mouseWheel({0, -1}); // towards the player: further down the list
    frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, scroll->scrollSensitivity);
    scene.input().mouseWheel({0, 100});
    frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollTest, APositionAskedBeforeTheLayoutHoldsOnceLaidOut) {
    // Refill with more rows, then ask for the bottom before any layout has run.
    for (int i = 0; i < 5; ++i)
        Builder(&content->gameObject(), "Row").layout(-1, 100).image();
    scroll->setVerticalNormalizedPosition(0);
    LayoutRebuilder::forceRebuild(content->gameObject());
    EXPECT_FLOAT_EQ(content->rect().h, 1500);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 1200);
    scroll->scrollToTop();
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
}

TEST_F(ScrollTest, AFlickGlidesOnAndStaysInside) {
    down({200, 100});
    moveTo({200, 160});
    moveTo({200, 220});
    up({200, 220});
    float released = content->anchoredPosition.y;
    for (int i = 0; i < 400; ++i)
        frame();
    EXPECT_GT(content->anchoredPosition.y, released);
    EXPECT_LE(content->anchoredPosition.y, 700);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollTest, ContentSmallerThanTheViewRestsAtTheTop) {
    auto view = Builder(canvas, "Short").place(Align::LowerLeft, 400, 300, 500, 0).scrollList(0);
    Builder(view.content(), "Row").layout(-1, 100).image();
    auto* s = view.component<ScrollRect>();
    frame();
    rm::test::Require(rm::test::Require(s, "the scroll rect")->content(), "the scrolled content")
        ->anchoredPosition.y = -120;
    s->clamp();
    EXPECT_FLOAT_EQ(s->content()->anchoredPosition.y, 0);
}

} // namespace

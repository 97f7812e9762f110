#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "ui/widgets/HoldClickableButton.h"
#include "ui/widgets/OutlineText.h"
#include "ui/widgets/TabButton.h"
#include "ui/widgets/TabGroup.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;

namespace {

constexpr float kDt = 1.f / 60;

class WidgetFixture : public ::testing::Test {
  protected:
    WidgetFixture() : events(scene) {
        scene.setScreenSize({1920, 1080});
        canvas = Builder::canvas(scene, "CanvasUI");
    }
    void frame() { scene.tick(kDt); }
    Scene scene;
    EventSystem events;
    GameObject* canvas = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Tabs.

class Tabs : public WidgetFixture {
  protected:
    Tabs() {
        GameObject* strip = Builder(canvas, "Tabs").place(Align::UpperCenter, 900, 80);
        group = strip->addComponent<TabGroup>();
        for (int i = 0; i < 3; ++i) {
            GameObject* t = Builder(strip, "Tab" + std::to_string(i))
                                .place(Align::MiddleLeft, 300, 80, 300.f * i)
                                .image("ui_tab_idle");
            auto* b = t->addComponent<TabButton>();
            b->tabGroup = group;
            tabs.push_back(b);
            GameObject* page = Builder(canvas, "Page" + std::to_string(i)).stretch(0, 100, 0, 0);
            group->objectsToSwap.push_back(page);
        }
        scene.start();
        frame();
    }
    std::string sprite(int i) const { return tabs[size_t(i)]->background->sprite; }
    bool pageShown(int i) const { return group->objectsToSwap[size_t(i)]->activeSelf(); }

    TabGroup* group = nullptr;
    std::vector<TabButton*> tabs;
};

TEST_F(Tabs, TabsJoinTheirGroupWhenTheyStartAndFindTheirOwnImage) {
    ASSERT_EQ(group->tabButtons.size(), 3u);
    EXPECT_EQ(group->tabButtons[1], tabs[1]);
    EXPECT_EQ(tabs[1]->background, tabs[1]->getComponent<Image>());
}

TEST_F(Tabs, SelectingATabShowsItsPageByItsSiblingIndexAndTheActiveSprite) {
    PointerEventData e;
    tabs[1]->OnPointerClick(e);
    EXPECT_EQ(group->selectedTab, tabs[1]);
    EXPECT_EQ(sprite(1), group->tabActive);
    EXPECT_EQ(sprite(0), group->tabIdle);
    EXPECT_EQ(sprite(2), group->tabIdle);
    EXPECT_FALSE(pageShown(0));
    EXPECT_TRUE(pageShown(1));
    EXPECT_FALSE(pageShown(2));

    // Hover shows on the other tabs only; leaving puts everything back but the selection.
    tabs[2]->OnPointerEnter(e);
    EXPECT_EQ(sprite(2), group->tabHover);
    tabs[1]->OnPointerEnter(e);
    EXPECT_EQ(sprite(1), group->tabActive);
    EXPECT_EQ(sprite(2), group->tabIdle);
    tabs[1]->OnPointerExit(e);
    EXPECT_EQ(sprite(1), group->tabActive);

    tabs[2]->OnPointerClick(e);
    EXPECT_TRUE(pageShown(2));
    EXPECT_FALSE(pageShown(1));
    EXPECT_EQ(sprite(1), group->tabIdle);
}

TEST_F(Tabs, ADestroyedTabLeavesItsGroup) {
    PointerEventData e;
    tabs[0]->OnPointerClick(e);
    scene.destroy(&tabs[0]->gameObject());
    frame();
    EXPECT_EQ(group->tabButtons.size(), 2u);
    EXPECT_EQ(group->selectedTab, nullptr);
    group->ResetTabs(); // must not touch the destroyed tab
    EXPECT_EQ(sprite(1), group->tabIdle);
}

// ---------------------------------------------------------------------------------------------
// Label outline.

TEST_F(WidgetFixture, AnOutlineGoesOnTheLabelOfItsOwnObjectUnlessOneIsSet) {
    GameObject* own = Builder(canvas, "LabelTitle").label("Warehouse", 40);
    auto* outline = own->addComponent<OutlineText>();
    outline->outlineColor = Color::rgb(0x3C4A57);
    GameObject* other = Builder(canvas, "LabelPrice").label("12$", 30);
    GameObject* holder = Builder(canvas, "Holder").size(10, 10);
    auto* remote = holder->addComponent<OutlineText>();
    remote->label = other->getComponent<Label>();
    remote->outlineWidth = 0.3f;
    scene.start();
    frame();
    EXPECT_FLOAT_EQ(own->getComponent<Label>()->outlineWidth, 0.5f);
    EXPECT_EQ(own->getComponent<Label>()->outlineColor, Color::rgb(0x3C4A57));
    EXPECT_FLOAT_EQ(other->getComponent<Label>()->outlineWidth, 0.3f);
    EXPECT_EQ(other->getComponent<Label>()->outlineColor, Color::black());
}

// ---------------------------------------------------------------------------------------------
// Press and hold.

class Hold : public WidgetFixture {
  protected:
    void build(float holdDuration) {
        GameObject* b = Builder(canvas, "ButtonPlus").place(Align::MiddleCenter, 200, 100).image().button();
        hold = b->addComponent<HoldClickableButton>();
        hold->_holdDuration = holdDuration;
        hold->OnClicked.add([this] { ++clicks; });
        hold->OnHoldClicked.add([this] { ++holds; });
        scene.start();
        frame();
    }
    void press() {
        scene.input().touchDown(0, {960, 540});
        frame();
    }
    void release() {
        scene.input().touchUp(0, {960, 540});
        frame();
    }
    HoldClickableButton* hold = nullptr;
    int clicks = 0, holds = 0;
};

TEST_F(Hold, WithDurationZeroEveryPressIsAHoldInTheFirstFrame) {
    build(0);
    press(); // the press frame: down, then the first per-frame step
    EXPECT_EQ(holds, 1);
    release();
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Hold, AShortPressClicksAndALongOneHoldsOnceWithoutRepeating) {
    build(0.5f);
    press();
    for (int i = 0; i < 10; ++i)
        frame();
    release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(holds, 0);

    press();
    for (int i = 0; i < 60; ++i)
        frame(); // one second held: past the hold, and on
    EXPECT_EQ(holds, 1);
    release();
    EXPECT_EQ(holds, 1);
    EXPECT_EQ(clicks, 1); // the hold ended the press: no click at release
}

TEST_F(Hold, ClickWhileHoldingDoesNotEndTheHold) {
    build(0.5f);
    hold->ToggleHoldingButton(true);
    hold->ManageButtonInteraction(true);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(hold->_isHoldingButton);
    hold->HoldClick();
    EXPECT_EQ(holds, 1);
    EXPECT_FALSE(hold->_isHoldingButton);
}

TEST_F(Hold, APressOnAButtonThatIsNotInteractableIsNoPress) {
    build(0);
    hold->getComponent<Button>()->setInteractable(false);
    press();
    frame();
    release();
    EXPECT_EQ(holds, 0);
    EXPECT_EQ(clicks, 0);
}

} // namespace

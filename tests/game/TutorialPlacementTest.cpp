// The tutorial's page beside what it points at, on the small screen and the large one: the
// object its step asks the player to tap is on screen and clear of the page, a popup shown with
// the page is fitted beside it, and once the page goes the popup has the whole screen again.
#include "GameFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/popups/PopupsManager.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rm::test {
namespace {

const std::vector<Vec2> kScreens = {{1280, 720}, {1920, 1080}};

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

class TutorialPlacement : public GameFixture {
  protected:
    // The rectangles `state with` reports for `names` at the current screen size.
    std::vector<Rect> Rects(const std::vector<std::string>& names) {
        std::string line = "state with";
        for (const std::string& n : names)
            line += " " + n;
        EXPECT_EQ(Run(line + "\n"), 0) << err.str();
        std::vector<Rect> found;
        const auto states = States();
        if (states.empty())
            return found;
        for (const std::string& n : names) {
            const auto& r = states.back()["rects"][n];
            EXPECT_TRUE(r.is_array()) << n << " is not to be seen";
            found.push_back(r.is_array() ? Rect{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(),
                                                r[3].get<float>()}
                                         : Rect{});
        }
        return found;
    }
    // At both sizes: `target` is wholly on screen and clear of the page.
    void ExpectBesideThePage(const std::string& target, const std::string& where) {
        for (Vec2 size : kScreens) {
            scene->setScreenSize(size);
            runner->runFrames(1);
            const std::vector<Rect> r = Rects({"Tutorial/Panel", target, "screen"});
            ASSERT_EQ(r.size(), 3u);
            const std::string at =
                where + " at " + std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
            EXPECT_FALSE(Overlap(r[0], r[1])) << at << ": the page covers " << target;
            EXPECT_TRUE(Inside(r[1], r[2])) << at << ": " << target << " is not all on screen";
            EXPECT_TRUE(Inside(r[0], r[2])) << at << ": the page is not all on screen";
        }
        scene->setScreenSize({1920, 1080});
        runner->runFrames(1);
    }
};

TEST_F(TutorialPlacement, EachPageLeavesWhatItsStepAsksForFreeAtBothSizes) {
    ASSERT_EQ(startupError, "");
    ASSERT_EQ(Run("wait 9\n"), 0) << err.str();
    ASSERT_TRUE(game->popups()->IsTutorialShown());
    ExpectBesideThePage("Truck", "step 1");
    ASSERT_EQ(Run("tap Truck\nwait 0.5\n"), 0) << err.str();
    ExpectBesideThePage("BuyVehicle/Panel", "step 1's buy popup");
    ASSERT_EQ(Run("click BuyVehicle ButtonBuy\nwait 3\n"), 0) << err.str();
    ExpectBesideThePage("ParkingSpot1", "step 2");
    ASSERT_EQ(Run("tap ParkingSpot1\nwait 0.5\n"), 0) << err.str();
    ExpectBesideThePage("MoveToRamp/Panel", "step 2's move popup");
    ASSERT_EQ(Run("click MoveToRamp ButtonMove\nwait 1\n"), 0) << err.str();
    ExpectBesideThePage("Ramp1", "step 3");
    ASSERT_EQ(Run("tap Ramp1\nwait 0.5\n"), 0) << err.str();
    ExpectBesideThePage("Ramp/Panel", "step 4's ramp popup");
}

TEST_F(TutorialPlacement, ThePopupHasTheWholeScreenAgainOnceThePageGoes) {
    ASSERT_EQ(startupError, "");
    ASSERT_EQ(Run("wait 9\ntap Truck\nwait 0.5\n"), 0) << err.str();
    GameObject* popup = game->popups()->GetPopup(PopupType::BuyVehicle);
    ASSERT_TRUE(popup);
    // Beside the page the popup is moved and made smaller to fit.
    EXPECT_LT(popup->transform().localScale.x, 1.f);
    const Rect beside = Rects({"BuyVehicle/Panel"}).at(0);
    ASSERT_EQ(Run("click Tutorial ButtonOK\nwait 0.5\n"), 0) << err.str();
    ASSERT_FALSE(game->popups()->IsTutorialShown());
    EXPECT_FLOAT_EQ(popup->transform().localScale.x, 1.f);
    auto* root = popup->getComponent<ui::RectTransform>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->sizeDelta, (Vec2{0, 0}));
    EXPECT_EQ(root->anchoredPosition, (Vec2{0, 0}));
    // Alone, its panel is centred and larger than it was beside the page.
    const Rect alone = Rects({"BuyVehicle/Panel"}).at(0);
    EXPECT_NEAR(alone.center().x, 960, 1);
    EXPECT_GT(alone.w, beside.w);
}

} // namespace
} // namespace rm::test

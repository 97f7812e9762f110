// The keys a desktop player tries, fed through the scene's input the way the platform feeds
// them: Escape closes the popup on top and opens the settings when none is open, Enter presses
// the popup's primary button, W A S D and the arrow keys pan, + and - zoom.
#include "GameFixture.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using namespace rm;

namespace {

class DesktopKeysTest : public test::GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_EQ(startupError, "");
        // The opening camera move is over.
        ASSERT_EQ(Run("wait 2\n"), 0) << err.str();
    }
    // A press and a release, a frame each, as a player's quick tap of the key.
    void Press(Key k) {
        scene->input().key(k, true);
        runner->runFrames(1);
        scene->input().key(k, false);
        runner->runFrames(1);
    }
    void Hold(Key k, int frames) {
        scene->input().key(k, true);
        runner->runFrames(frames);
        scene->input().key(k, false);
        runner->runFrames(1);
    }
    std::vector<std::string> Popups() const {
        std::vector<std::string> v;
        const nlohmann::json state = State();
        for (const auto& p : state["popups"])
            if (p["type"] != "Tutorial")
                v.push_back(p["type"].get<std::string>());
        return v;
    }
    double Camera(const char* what) const { return State()["camera"][what].get<double>(); }
};

TEST_F(DesktopKeysTest, EscapeOpensTheSettingsWhenNothingIsOpenAndClosesThePopupOnTop) {
    ASSERT_TRUE(Popups().empty());
    Press(Key::Escape);
    EXPECT_EQ(Popups(), std::vector<std::string>{"Settings"});
    Press(Key::Escape);
    EXPECT_TRUE(Popups().empty());

    // Two popups: one Escape takes off the top one only.
    ASSERT_EQ(Run("click StatusBar ButtonMoney\nclick StatusBar ButtonEnergy\n"), 0) << err.str();
    ASSERT_EQ(Popups(), (std::vector<std::string>{"ConvertDiamonds", "NotEnoughEnergy"}));
    Press(Key::Escape);
    EXPECT_EQ(Popups(), std::vector<std::string>{"ConvertDiamonds"});
    Press(Key::Escape);
    EXPECT_TRUE(Popups().empty());
}

TEST_F(DesktopKeysTest, EnterPressesThePopupsPrimaryButtonOnly) {
    // The first truck arrives five seconds in with an offer the new company can pay for.
    ASSERT_EQ(Run("scroll -20\nwait 6\ntap Truck\n"), 0) << err.str();
    ASSERT_EQ(Popups(), std::vector<std::string>{"BuyVehicle"});
    const double money = State()["money"].get<double>();
    Press(Key::Enter);
    EXPECT_TRUE(Popups().empty());
    EXPECT_LT(State()["money"].get<double>(), money) << "Enter bought the vehicle";
    EXPECT_NE(State()["spots"][0]["vehicle"].get<int>(), 0);

    // Enter with no popup does nothing, and a popup without a primary button ignores it.
    Press(Key::Enter);
    EXPECT_TRUE(Popups().empty());
    Press(Key::Escape);
    ASSERT_EQ(Popups(), std::vector<std::string>{"Settings"});
    Press(Key::Enter);
    EXPECT_EQ(Popups(), std::vector<std::string>{"Settings"});
}

struct PanCase {
    const char* name;
    Key key;
    double dx, dy; // the direction the camera should go
};

class DesktopPanTest : public DesktopKeysTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(DesktopPanTest, AKeyHeldPansTheCamera) {
    const PanCase& c = GetParam();
    // Zoomed out a little, so the view has room to move every way inside the map.
    Press(Key::Minus);
    Press(Key::Minus);
    const double x0 = Camera("x"), y0 = Camera("y");
    Hold(c.key, 20);
    const double dx = Camera("x") - x0, dy = Camera("y") - y0;
    EXPECT_GT(dx * c.dx + dy * c.dy, 0.3) << "moved by (" << dx << ", " << dy << ")";
    EXPECT_NEAR(dx * c.dy - dy * c.dx, 0.0, 1e-4) << "and only that way";
}

INSTANTIATE_TEST_SUITE_P(Keys, DesktopPanTest,
                         ::testing::Values(PanCase{"W", Key::W, 0, 1}, PanCase{"Up", Key::Up, 0, 1},
                                           PanCase{"S", Key::S, 0, -1}, PanCase{"Down", Key::Down, 0, -1},
                                           PanCase{"A", Key::A, -1, 0}, PanCase{"Left", Key::Left, -1, 0},
                                           PanCase{"D", Key::D, 1, 0}, PanCase{"Right", Key::Right, 1, 0}),
                         [](const ::testing::TestParamInfo<PanCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(DesktopKeysTest, PlusAndMinusZoomOneNotchAndPopupsKeepTheKeysFromTheCamera) {
    const double size = Camera("size");
    Press(Key::Minus);
    EXPECT_NEAR(Camera("size") - size, 0.5, 1e-3);
    Press(Key::Plus);
    EXPECT_NEAR(Camera("size"), size, 1e-3);

    Press(Key::Minus);
    Press(Key::Escape); // the settings
    const double x = Camera("x"), s = Camera("size");
    Hold(Key::Right, 20);
    Press(Key::Minus);
    EXPECT_EQ(Camera("x"), x);
    EXPECT_EQ(Camera("size"), s);
}

} // namespace

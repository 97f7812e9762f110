// Every text the player reads must sit inside its box. The real game is walked through its
// first hour (the tutorial pages, the status bar, the popups they explain, the press and its
// prompts, the status bar's own popups); at each stop every visible label is laid out with the
// shipped fonts in each of the eleven languages at 1280 x 720 and 1920 x 1080, and checked:
// no line past the box, no word broken between letters, no font shrunk below its floor.
#include "core/DataManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/GameFixture.h"
#include "ui/popups/PopupsManager.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace rm::test {
namespace {

using Language = LocalisationSystem::Language;

// An auto-sized text may shrink to three fifths of its authored size and never under 20
// units: below that a caption is no longer readable at 1280 x 720.
constexpr float kShrinkFloor = 0.6f;
constexpr float kAbsoluteFloor = 20.f;

std::string pathOf(const GameObject& o) {
    std::string p = o.name();
    for (const GameObject* up = o.parent(); up; up = up->parent())
        p = up->name() + "/" + p;
    return p;
}

struct Visit {
    std::string name;
    std::string script; // run from where the previous visit left the game
};

class TextFitTest : public GameFixture {
  protected:
    // Every misfit of the visible labels, at the current language and size.
    std::vector<std::string> misfits(const std::string& where) {
        std::vector<std::string> list;
        for (ui::Label* label : scene->findObjectsOfType<ui::Label>()) {
            if (!label->isActiveAndEnabled() || label->text().empty())
                continue;
            const ui::TextLayoutResult& r = label->currentLayout();
            std::ostringstream why;
            if (!r.fits)
                why << "does not fit (" << r.width << " x " << r.height << " in its box, " << r.lines
                    << " lines)";
            if (label->autoSize()) {
                const float floor = std::max(kAbsoluteFloor, label->fontSize() * kShrinkFloor);
                if (r.fontSize + 0.01f < floor)
                    why << (why.tellp() > 0 ? "; " : "") << "shrunk to " << r.fontSize << " of "
                        << label->fontSize();
            }
            if (why.tellp() > 0)
                list.push_back(where + " " + pathOf(label->gameObject()) + ": \"" + label->text() + "\" " +
                               why.str());
        }
        return list;
    }
};

TEST_F(TextFitTest, EveryLabelFitsItsBoxInEveryLanguageAtBothSizes) {
    ASSERT_EQ(startupError, "");
    const std::vector<Visit> stops = {
        {"tutorial step 1 and the status bar", "wait 3\nscroll -20\nwait 0.5\nwait 5.5\n"},
        {"buy-vehicle", "tap Truck\n"},
        {"buy-vehicle's tutorial page", "click BuyVehicle ButtonBuy\nwait 3\n"},
        {"move-to-ramp", "click Tutorial ButtonOK\ntap ParkingSpot1\n"},
        {"ramp before dismantling", "click MoveToRamp ButtonMove\nwait 1\ntap Ramp1\n"},
        {"ramp with its parts", "click Ramp ButtonStartDetaching\nwait 3\ntap Ramp1\n"},
        {"press", "click Ramp ButtonClose\ntap VehiclePress\n"},
        {"press's body list", "click VehiclePress ButtonAddToPress\n"},
        {"not-enough-money prompt",
         "click VehiclePress ButtonCancelAddToPress\nclick VehiclePress ButtonUpgradePressSpeed\n"},
        {"settings", "click NotEnoughMoney ButtonCancel\nclick VehiclePress ButtonClose\nclick StatusBar "
                     "ButtonSettings\n"},
        {"convert-diamonds", "click Settings ButtonClose\nclick StatusBar ButtonMoney\n"},
        {"energy", "click ConvertDiamonds ButtonClose\nclick StatusBar ButtonEnergy\n"},
        {"bid-vehicles", "click NotEnoughEnergy ButtonClose\nclick StatusBar ButtonBidVehicle\n"},
        {"order-big-truck", "click BidVehicles ButtonClose\nclick StatusBar ButtonOrderBigTruck\n"},
    };
    const std::vector<Vec2> sizes = {{1280, 720}, {1920, 1080}};
    std::vector<std::string> found;
    const auto checkEverywhere = [&](const std::string& name) {
        for (size_t l = 0; l < LocalisationSystem::Languages.size(); ++l) {
            LocalisationSystem::ChangeLanguage(static_cast<Language>(l));
            for (Vec2 size : sizes) {
                scene->setScreenSize(size);
                runner->runFrames(1);
                const std::string where = std::string(LocalisationSystem::Languages[l].code) + " " +
                                          std::to_string(int(size.x)) + "x" + std::to_string(int(size.y)) +
                                          " [" + name + "]";
                for (std::string& m : misfits(where))
                    found.push_back(std::move(m));
            }
        }
        LocalisationSystem::ChangeLanguage(Language::English);
        scene->setScreenSize({1920, 1080});
        runner->runFrames(1);
    };
    for (const Visit& visit : stops) {
        ASSERT_EQ(Run(visit.script), 0) << visit.name << ": " << err.str();
        checkEverywhere(visit.name);
    }
    // The level-up popup, raised the way the game raises it: enough points for the next level.
    ASSERT_EQ(Run("click ConfirmOrderBigTruck ButtonClose\n"), 0) << err.str();
    game->hub()->SetLevelPoints(10000);
    runner->runFrames(1);
    ASSERT_TRUE(game->popups()->IsPopupActive(PopupType::LevelUp));
    checkEverywhere("level-up");
    std::ostringstream all;
    for (const std::string& m : found)
        all << "\n  " << m;
    EXPECT_TRUE(found.empty()) << found.size() << " texts do not fit:" << all.str();
}

} // namespace
} // namespace rm::test

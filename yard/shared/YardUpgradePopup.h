#pragma once
// What the upgrade popups of the yard's spots and ramps share: the prices of levels 1 to 3,
// each with its currency, and one button per level of which only the next level's can be
// pressed. The place refills the popup after each upgrade, so the next level becomes the one
// to press. The kind's own controller (PopupController_UpgradeParkingSpot,
// PopupController_UpgradeRamp) builds it into its frame and fills it from its catalogue entry.
#include "core/actions/GameAction.h"
#include "core/model/CurrencyType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <array>
#include <functional>
#include <string>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm::skin {
struct PopupFrame;
}

namespace rm {

class YardUpgradePopup : public Component {
  public:
    // The inline sprite names of the two currencies, for the level rows.
    static constexpr const char* DollarCurrencySprite = "dollar";
    static constexpr const char* DiamondCurrencySprite = "diamond";

    ui::Label* LabelTitle = nullptr;
    ui::Label* Label_Level1Price = nullptr;
    ui::Label* Label_Level2Price = nullptr;
    ui::Label* Label_Level3Price = nullptr;
    ui::Image* Level1Currency = nullptr;
    ui::Image* Level2Currency = nullptr;
    ui::Image* Level3Currency = nullptr;
    ui::Button* ButtonLevelOne = nullptr;
    ui::Button* ButtonLevelTwo = nullptr;
    ui::Button* ButtonLevelThree = nullptr;

    // The level-k button's answer (1..3).
    void OnClickLevel(int level);
    void OnClickClose();

  protected:
    // What a filling shows: index 0 of the arrays is the purchase, k the upgrade to level k.
    struct Levels {
        std::string title;
        std::array<int, 4> prices{};
        std::array<CurrencyType, 4> currencies{};
        // The place's level as it stands (the entry outlives the popup's use of it); null
        // when there is no entry, and then no level can be pressed.
        const int* currentLevel = nullptr;
        // The runner's test pass of the upgrade to level k, when the place gives it: a press it
        // refuses opens the shortfall's prompt and leaves the button as it is. Without it the
        // place's own run tests the press (and the refill gives the button back).
        std::function<ActionCheck(int level)> test;
    };

    // The widgets, in the frame the kind's template made; `close` hides the popup.
    void BuildContent(const skin::PopupFrame& frame, std::function<void()> close);
    // `callback` gets the level to upgrade to, once the test (if given) allows it;
    // `noMoneyCallback` gets a dollar price the test finds the money short of (any other
    // shortfall opens the runner's prompt of its kind).
    void Fill(Levels levels, std::function<void(int)> callback, std::function<void(float)> noMoneyCallback);

  private:
    int CurrentLevel() const { return levels_.currentLevel ? *levels_.currentLevel : 0; }

    Levels levels_;
    std::function<void(int)> callback_;
    std::function<void(float)> noMoneyCallback_;
    std::function<void()> close_;
    std::array<ui::Label*, 3> levelCaptions_{};
};

} // namespace rm

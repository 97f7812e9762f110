#pragma once
// The upgrade of a ramp: the prices of levels 1 to 3, each with its currency, and one button
// per level of which only the next level's can be pressed. The ramp refills the popup after
// each upgrade, so the next level becomes the one to press.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <array>
#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;
struct Ramp;

class PopupController_UpgradeRamp : public Component {
  public:
    // The inline sprite names of the two currencies, for the level rows.
    static constexpr const char* DollarCurrencySprite = "dollar";
    static constexpr const char* DiamondCurrencySprite = "diamond";

    // The template (PopupType::UpgradeRamp) in the house frame; `close` hides it.
    static PopupController_UpgradeRamp* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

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

    // Fills the popup for the entry's currentLevel. `callback` gets the level to upgrade to,
    // once the balance is known to reach; `noMoneyCallback` gets a dollar price the money
    // does not reach (a diamond shortfall opens its prompt here).
    void SetData(std::shared_ptr<Ramp> ramp, std::function<void(int)> callback,
                 std::function<void(float)> noMoneyCallback);
    // The level-k button's answer (1..3).
    void OnClickLevel(int level);
    void OnClickClose();

  private:
    std::shared_ptr<Ramp> ramp_;
    std::function<void(int)> callback_;
    std::function<void(float)> noMoneyCallback_;
    std::function<void()> close_;
    std::array<ui::Label*, 3> levelCaptions_{};
};

// Opens the upgrade popup for that ramp; returns its root, or null.
GameObject* OpenUpgradeRamp(std::shared_ptr<Ramp> ramp,
                                   std::function<void(int)> callback,
                                   std::function<void(float)> noMoneyCallback);

} // namespace rm

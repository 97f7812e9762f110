#pragma once
// The prompt every diamond payment opens when the diamonds do not reach: what the player has,
// what it costs and what is missing, and a rewarded video worth one diamond. A video watched
// while the prompt is open raises the balance it shows, so the player sees the gap close.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/prompts/WatchRewardHooks.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupController_NotEnoughDiamonds : public Component {
  public:
    static PopupController_NotEnoughDiamonds* build(GameObject* parent, std::function<void()> close);

    // "You have <sprite name=diamond>12" and so on, numbers in their plain shortest form.
    ui::Label* YourDiamonds = nullptr;
    ui::Label* CostDiamonds = nullptr;
    ui::Label* MissingDiamonds = nullptr;
    ui::Button* WatchRewardButton = nullptr;
    ui::Button* ButtonCancel = nullptr;
    ui::Button* ButtonClose = nullptr;

    // The diamonds the player has, as shown, and the diamonds needed.
    double _yourD = 0;
    float _costD = 0;

    void Open(float costD);
    void SetUI();

    // Shows a rewarded video worth one diamond (credited by the advertising component).
    void OnClickWatchPromoVideo();
    void OnClickCancel();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::function<void()> close_;
    void OnRewardResult(bool granted, int amount);

    WatchRewardHooks watch_;
};

// Opens the prompt (PopupType::NotEnoughDiamonds) with the diamond cost; returns its root, or
// null when it could not be opened.
GameObject* OpenNotEnoughDiamonds(float costMoney);

} // namespace rm

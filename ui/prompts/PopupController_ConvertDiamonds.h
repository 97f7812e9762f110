#pragma once
// The diamond-to-money exchange, opened from the status bar's money counter and from the
// not-enough-money prompt: five offers, each a fixed number of diamonds for a fixed sum, and a
// rewarded video worth one diamond. An offer the balance does not cover opens the
// not-enough-diamonds prompt instead and takes nothing.
#include "core/Forward.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "ui/localisation/LanguageSubscription.h"
#include "ui/prompts/WatchRewardHooks.h"

#include <array>
#include <functional>
#include <optional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupController_ConvertDiamonds : public Component {
  public:
    struct Offer {
        int diamonds;
        int money;
    };
    // The exchange table; the offer buttons carry exactly these amounts, in this order.
    static constexpr std::array<Offer, 5> kOffers{{{1, 50}, {5, 225}, {10, 400}, {25, 875}, {50, 3000}}};
    // The money `diamonds` buys, or none for an amount that is not on the table.
    static std::optional<int> MoneyFor(int diamonds);

    static PopupController_ConvertDiamonds* build(GameObject* parent, std::function<void()> close);

    ui::Button* WatchRewardButton = nullptr;
    // One per offer, in table order ("ButtonConvert1" .. "ButtonConvert50").
    std::array<ui::Button*, kOffers.size()> ConvertButtons{};
    // The balance the offers draw on.
    ui::Label* LabelDiamonds = nullptr;
    ui::Button* ButtonClose = nullptr;

    // Takes `diamonds` and adds their money; nothing for zero or less; the not-enough-diamonds
    // prompt when the balance is short.
    void OnClickConvert(int diamonds);
    // One exchange as an action of the runner: `diamonds` taken, `money` paid, whole or not.
    static GameAction ExchangeAction(DataManager& hub, int diamonds, int money);
    void OnClickWatchReward();
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::function<void()> close_;
    void ShowBalance(int diamonds);

    WatchRewardHooks watch_;
    Connection onDiamonds_;
    LanguageSubscription language_; // the balance line is composed by code, so it re-reads its words
};

// Opens the exchange (PopupType::ConvertDiamonds); returns its root, or null.
GameObject* OpenConvertDiamonds();

} // namespace rm

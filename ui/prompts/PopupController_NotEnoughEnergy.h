#pragma once
// The energy offers, opened from the status bar's energy counter and by every action that lacks
// energy: eight offers of energy for diamonds, of which only those that fit under the level's
// energy cap are shown (energy beyond the cap would be lost), and a rewarded video worth one
// diamond. The offers are sorted again whenever the energy changes while the popup is up, so
// one bought, or a refill step, never leaves an offer on show that no longer fits.
#include "core/Forward.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "ui/prompts/WatchRewardHooks.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupController_NotEnoughEnergy : public Component {
  public:
    struct Offer {
        int diamonds;
        std::int32_t energy;
    };
    // The offers, one per button, in button order.
    static constexpr std::array<Offer, 8> kOffers{
        {{3, 30}, {5, 50}, {10, 100}, {15, 150}, {25, 300}, {50, 650}, {80, 1000}, {100, 1500}}};
    // The energy `diamonds` buys, or none for an amount that is not an offer.
    static std::optional<int> EnergyFor(int diamonds);

    static PopupController_NotEnoughEnergy* build(GameObject* parent, std::function<void()> close);

    // The panel of offers.
    GameObject* ListContainer = nullptr;
    // The eight offer buttons in table order ("ButtonOffer0" .. "ButtonOffer7").
    std::vector<ui::Button*> Buttons;
    // The energy of each offer, button by button.
    std::vector<std::int32_t> energyValues{30, 50, 100, 150, 300, 650, 1000, 1500};
    ui::Button* WatchRewardButton = nullptr;
    // "You have <sprite name=energy>95/100".
    ui::Label* LabelEnergy = nullptr;
    // Shown instead of the offers when none fits.
    ui::Label* LabelEnergyFull = nullptr;
    ui::Button* ButtonClose = nullptr;

    // Shows exactly the offers that fit under the cap.
    void Open();
    // Adds the energy of the offer worth `diamonds` and takes the diamonds, as one action; the
    // not-enough-diamonds prompt when the balance is short.
    void OnClickConvert(int diamonds);
    // One offer as an action of the runner: `diamonds` taken, `energy` added, whole or not.
    static GameAction EnergyAction(DataManager& hub, int diamonds, int energy);
    void OnClickWatchReward();
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::function<void()> close_;
    WatchRewardHooks watch_;
    Connection onEnergy_;
};

// Opens the offers (PopupType::NotEnoughEnergy); returns the popup's root, or null.
GameObject* OpenNotEnoughEnergy();

} // namespace rm

#pragma once
// The level-up popup: the level reached and the bonus it paid (money, diamonds, energy). Closing it
// offers the review prompt at the levels where a player has seen enough of the game to judge
// it (3, 6, 8, and every level from 11 on) until they have answered it.
#include "core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_LevelUp : public Component {
  public:
    // The template: the popup under `parent` in the house frame; returns its controller, whose
    // object is the popup's root. `close` is how the popup closes itself (its hub's
    // ClosePopup(LevelUp)).
    static PopupController_LevelUp* build(GameObject* parent, std::function<void()> close);
    // Registers the template with the hub under PopupType::LevelUp.
    static void Register(PopupsManager& hub);

    // Whether closing the popup at `level` offers the review prompt (to a player who has not
    // answered it yet).
    static bool OffersReview(int level);

    ui::Label* Title = nullptr;
    ui::Label* LevelReached = nullptr;
    ui::Label* BonusMoney = nullptr;
    ui::Label* BonusDiamonds = nullptr;
    ui::Label* BonusEnergy = nullptr;
    ui::Button* ButtonClose = nullptr;
    ui::Button* ButtonCollect = nullptr;

    void Open(const Level& level);
    // Closes the popup, then opens the review prompt when the company's level offers it and
    // the player has not answered it yet.
    void OnClickClose();

  private:
    std::function<void()> close_;
};

} // namespace rm

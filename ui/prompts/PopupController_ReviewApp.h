#pragma once
// The rating request, offered when the level-up popup closes at the levels that ask for it: five
// stars. Four or five stars mark the player as having rated and open the game's store page;
// fewer only close the prompt, which then comes back at the next level that asks.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <array>
#include <functional>
#include <string>

namespace rm::ui {
class Button;
class Label;
class Toggle;
} // namespace rm::ui

namespace rm {

class PopupController_ReviewApp : public Component {
  public:
    static constexpr int kStars = 5;
    // The lowest rating that counts as a yes and goes to the store.
    static constexpr int kStoreRating = 4;

    // Whether closing the level-up popup at `level` offers the prompt to a player who has
    // (`appRated`) or has not rated yet: levels 3, 6 and 8, and every level from 11 on.
    static bool OfferedAt(int level, bool appRated);

    static PopupController_ReviewApp* build(GameObject* parent, std::function<void()> close,
                                            std::string storePage);

    // The stars, first star first ("Star1" .. "Star5").
    std::array<ui::Toggle*, kStars> toggles{};
    // The stars chosen, -1 until the player picks.
    int rating_value = -1;
    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonLater = nullptr;
    ui::Button* ButtonClose = nullptr;
    // The game's store page (a setting).
    std::string storePage;

    // `index` stars (1 .. 5): shown on without their change events; four or five mark the player
    // as having rated and open the store page; the prompt closes in every case.
    void OnClickStar(int index);
    void OnClickClose();

    // A fresh prompt each time: no star on.
    void OnEnable() override;

  private:
    std::function<void()> close_;
};

// Opens the prompt (PopupType::ReviewApp); returns its root, or null.
GameObject* OpenReviewApp();

} // namespace rm

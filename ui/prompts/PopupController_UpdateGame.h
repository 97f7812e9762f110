#pragma once
// The update request, opened by the version check when a newer version is out: the update button
// opens the game's store page and leaves the prompt up (the player may come back to it); later
// closes it.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <string>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupController_UpdateGame : public Component {
  public:
    static PopupController_UpdateGame* build(GameObject* parent, std::function<void()> close,
                                             std::string storePage);

    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonUpdate = nullptr;
    ui::Button* ButtonLater = nullptr;
    ui::Button* ButtonClose = nullptr;
    // The game's store page (a setting).
    std::string storePage;

    void OnClickUpdate();
    void Close();

  private:
    std::function<void()> close_;
};

// Opens the prompt (PopupType::UpdateGame); returns its root, or null.
GameObject* OpenUpdateGame();

} // namespace rm

#pragma once
// The keys a desktop player reaches for with a dialog open. Escape closes the popup on top
// (by its own close or cancel button when it has one, so the popup's own closing runs), and
// with no popup shown opens what `openWhenNone` opens (the game passes the settings). Enter
// presses the popup's primary button: the first of kPrimaryButtons it shows, and only while
// that one can be pressed. The tutorial's popup is guidance, not a dialog: the keys pass it by
// and act on the popup under it.
#include "engine/scene/Component.h"

#include <array>
#include <functional>
#include <string_view>

namespace rm {

class GameObject;

class PopupKeys : public Component {
  public:
    // In the order they are looked for: the first one shown in the popup decides.
    static constexpr std::array<std::string_view, 4> kCloseButtons{"ButtonClose", "ButtonCancel",
                                                                   "ButtonLater", "ButtonNo"};
    static constexpr std::array<std::string_view, 10> kPrimaryButtons{
        "ButtonOK",     "ButtonBuy",          "ButtonCollect", "ButtonUpgrade",     "ButtonStartDetaching",
        "ButtonUpdate", "ButtonSendFeedback", "ButtonSend",    "ButtonTransaction", "ButtonMove"};

    std::function<void()> openWhenNone;

    void Update() override;

    // What the keys do, callable without a key press. Each returns whether it did anything.
    bool closeTop();
    bool pressPrimary();

  private:
    // The top popup that is not the tutorial's, or null.
    GameObject* topPopup(int* kind) const;
    bool press(GameObject& root, std::string_view name);
};

} // namespace rm

#pragma once
// The feedback popup: an invitation to tell us what the player thinks. The send button composes
// an e-mail to the feedback address and only shows when there is one.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/ui/Forward.h"

#include <functional>
#include <string>

namespace rm {

class PopupController_Feedback : public Component {
  public:
    static constexpr const char* kSubject = "Rustmere feedback";

    // The template (see PopupController_GeneralMessage::build).
    static PopupController_Feedback* build(GameObject* parent, std::function<void()> close);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelMessage = nullptr;
    ui::Button* ButtonClose = nullptr;
    ui::Button* ButtonSend = nullptr;
    ui::Button* ButtonLater = nullptr;

    // `address`: where feedback goes; empty hides the send button.
    void Open(const std::string& address);

    void OnClickClose();
    void OnClickSend();

  private:
    std::function<void()> close_;
    std::string address_;
};

} // namespace rm

#pragma once
// The short notice: a title, a message and OK. Both texts are shown exactly as the caller
// wrote them (they are already in the player's language, or are fixed English notices).
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/ui/Forward.h"

#include <functional>
#include <string>

namespace rm {

class PopupController_GeneralMessage : public Component {
  public:
    // The template: the popup under `parent` in the house frame; returns its controller, whose
    // object is the popup's root. `close` is how the popup closes itself (its hub's
    // ClosePopup(GeneralMessage)).
    static PopupController_GeneralMessage* build(GameObject* parent, std::function<void()> close);

    ui::Label* Title = nullptr;
    ui::Label* Message = nullptr;
    ui::Button* ButtonClose = nullptr;
    ui::Button* ButtonOK = nullptr;

    void Open(const std::string& message, const std::string& title);

    void OnClickClose();
    void OnClickOK();

  private:
    std::function<void()> close_;
};

} // namespace rm

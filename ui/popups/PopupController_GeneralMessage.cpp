#include "ui/popups/PopupController_GeneralMessage.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

PopupController_GeneralMessage* PopupController_GeneralMessage::build(GameObject* parent,
                                                                      std::function<void()> close) {
    skin::FrameStyle style = skin::FrameStyle::sized(1040, 600);
    style.titleName = "Title";
    auto [f, c] = skin::buildPopup<PopupController_GeneralMessage>(parent, "PopupGeneralMessage", style);
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->Title = f.LabelTitle;
    c->ButtonClose = f.ButtonClose;
    c->Message = skin::bodyLabel(f.content, "Message", "", 42).stretch(0, 0, 0, 136).component<ui::Label>();
    c->ButtonOK = skin::primaryButton(f.content, "ButtonOK", "", [c] { c->OnClickOK(); })
                      .place(ui::Align::LowerCenter, 340, 108)
                      .with(Localised("ok"))
                      .component<ui::Button>();
    return c;
}

void PopupController_GeneralMessage::Open(const std::string& message, const std::string& title) {
    Title->setText(title);
    Message->setText(message);
}

void PopupController_GeneralMessage::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_GeneralMessage::OnClickOK() {
    if (close_)
        close_();
}

} // namespace rm

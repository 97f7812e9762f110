#include "ui/popups/PopupController_Feedback.h"

#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

PopupController_Feedback* PopupController_Feedback::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_Feedback>(parent, "PopupFeedback",
                                                             skin::FrameStyle::sized(1040, 620));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    LocaliseLabel(&f.LabelTitle->gameObject(), "feedback");
    c->ButtonClose = f.ButtonClose;
    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 40)
                          .stretch(0, 0, 0, 136)
                          .with(Localised("feedback_message"))
                          .component<ui::Label>();
    c->ButtonLater = skin::secondaryButton(f.content, "ButtonLater", "", [c] { c->OnClickClose(); })
                         .place(ui::Align::LowerLeft, 340, 108, 60, 0)
                         .with(Localised("later"))
                         .component<ui::Button>();
    c->ButtonSend = skin::primaryButton(f.content, "ButtonSend", "", [c] { c->OnClickSend(); })
                        .place(ui::Align::LowerRight, 400, 108, -60, 0)
                        .with(Localised("send_feedback"))
                        .component<ui::Button>();
    return c;
}

void PopupController_Feedback::Open(const std::string& address) {
    address_ = address;
    ButtonSend->gameObject().setActive(!address_.empty());
}

void PopupController_Feedback::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_Feedback::OnClickSend() {
    if (address_.empty())
        return;
    if (AppServices* app = scene().service<AppServices>()) {
        app->composeEmail(address_, kSubject, "");
    } else {
        log::warn("feedback: no application services to compose the e-mail with");
    }
    if (close_)
        close_();
}

} // namespace rm

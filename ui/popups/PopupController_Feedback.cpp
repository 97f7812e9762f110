#include "ui/popups/PopupController_Feedback.h"

#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

PopupController_Feedback* PopupController_Feedback::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_Feedback>(parent, "PopupFeedback",
                                                             skin::FrameStyle::sized(1040, 620, "Feedback"));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->LabelTitle = f.LabelTitle;
    c->ButtonClose = f.ButtonClose;
    c->LabelMessage =
        skin::bodyLabel(f.content, "LabelMessage",
                        "Thanks for playing Rustmere!\nTell us what you like and what you would "
                        "change: we read every message.",
                        40)
            .stretch(0, 0, 0, 136)
            .component<ui::Label>();
    c->ButtonLater = skin::secondaryButton(f.content, "ButtonLater", "Later", [c] { c->OnClickClose(); })
                         .place(ui::Align::LowerLeft, 340, 108, 60, 0)
                         .component<ui::Button>();
    c->ButtonSend = skin::primaryButton(f.content, "ButtonSend", "Send feedback", [c] { c->OnClickSend(); })
                        .place(ui::Align::LowerRight, 400, 108, -60, 0)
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

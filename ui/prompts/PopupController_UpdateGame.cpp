#include "ui/prompts/PopupController_UpdateGame.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptSettings.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <utility>

namespace rm {

using ui::Align;

PopupController_UpdateGame* PopupController_UpdateGame::build(GameObject* parent, std::function<void()> close,
                                                              std::string storePage) {
    auto [f, c] = skin::buildPopup<PopupController_UpdateGame>(parent, "PopupUpdateGame",
                                                               skin::FrameStyle::sized(1000, 600));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->storePage = std::move(storePage);
    LocaliseLabel(&f.LabelTitle->gameObject(), "update_available");
    c->ButtonClose = f.ButtonClose;
    c->ButtonClose->onClick.add([c] { c->Close(); });

    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 42)
                          .stretch(20, 0, 20, 140)
                          .with(Localised("update_message"))
                          .component<ui::Label>();
    c->ButtonLater = skin::secondaryButton(f.content, "ButtonLater", "", [c] { c->Close(); })
                         .place(Align::LowerLeft, 340, 104, 60, 0)
                         .with(Localised("later"))
                         .component<ui::Button>();
    c->ButtonUpdate = skin::primaryButton(f.content, "ButtonUpdate", "", [c] { c->OnClickUpdate(); })
                          .place(Align::LowerRight, 340, 104, -60, 0)
                          .with(Localised("update"))
                          .component<ui::Button>();
    skin::shareCaptionSize({c->ButtonLater, c->ButtonUpdate});
    return c;
}

void PopupController_UpdateGame::OnClickUpdate() {
    OpenStorePage(scene(), storePage);
}

void PopupController_UpdateGame::Close() {
    if (close_)
        close_();
}

GameObject* OpenUpdateGame() {
    return OpenPopup<PopupController_UpdateGame>("OpenUpdateGame", PopupType::UpdateGame);
}

} // namespace rm

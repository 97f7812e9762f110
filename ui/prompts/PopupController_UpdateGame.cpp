#include "ui/prompts/PopupController_UpdateGame.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptSettings.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

namespace rm {

using ui::Align;

PopupController_UpdateGame* PopupController_UpdateGame::build(GameObject* parent, std::string storePage) {
    skin::FrameStyle style;
    style.width = 1000;
    style.height = 600;
    skin::PopupFrame f = skin::PopupFrame::build(parent, "PopupUpdateGame", style);
    if (!f.root)
        return nullptr;
    auto* c = f.root->addComponent<PopupController_UpdateGame>();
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
    return c;
}

void PopupController_UpdateGame::OnClickUpdate() { OpenStorePage(scene(), storePage); }

void PopupController_UpdateGame::Close() {
    if (PopupsManager* popups = PopupsManager::instance())
        popups->ClosePopup(PopupType::UpdateGame);
}

GameObject* OpenUpdateGame() {
    PopupsManager* popups = PopupsManager::instance();
    if (!popups) {
        log::error("OpenUpdateGame: there is no PopupsManager in the scene");
        return nullptr;
    }
    auto* c = popups->open<PopupController_UpdateGame>(PopupType::UpdateGame);
    return c ? &c->gameObject() : nullptr;
}

} // namespace rm

#include "ui/prompts/PopupController_ReviewApp.h"

#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptSettings.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;
using ui::Builder;

bool PopupController_ReviewApp::OfferedAt(int level, bool appRated) {
    if (appRated)
        return false;
    return level == 3 || level == 6 || level == 8 || level > 10;
}

PopupController_ReviewApp* PopupController_ReviewApp::build(GameObject* parent, std::function<void()> close,
                                                            std::string storePage) {
    auto [f, c] = skin::buildPopup<PopupController_ReviewApp>(parent, "PopupReviewApp",
                                                              skin::FrameStyle::sized(1000, 640));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->storePage = std::move(storePage);
    LocaliseLabel(&f.LabelTitle->gameObject(), "rate_us");
    c->ButtonClose = f.ButtonClose;

    c->LabelMessage = skin::bodyLabel(f.content, "LabelMessage", "", 42)
                          .top(130)
                          .with(Localised("rate_us_message"))
                          .component<ui::Label>();

    GameObject* stars = Builder(f.content, "Stars")
                            .place(Align::UpperCenter, 5 * 124 + 4 * 26, 124, 0, -150)
                            .horizontal(26, {}, Align::MiddleCenter);
    for (int i = 0; i < kStars; ++i) {
        const int index = i + 1;
        Builder star = Builder(stars, fmt::format("Star{}", index))
                           .layout(124, 124)
                           .image("defaultStar")
                           .preserveAspect()
                           .toggle(false, [c, index](bool) { c->OnClickStar(index); });
        if (GameObject* mark = star.get()->find("Checkmark")) {
            if (auto* r = mark->getComponent<ui::RectTransform>())
                r->stretch();
            if (auto* image = mark->getComponent<ui::Image>()) {
                image->sprite = "fullStar";
                image->color = Color::white();
                image->preserveAspect = true;
            }
        }
        c->toggles[static_cast<size_t>(i)] = star.component<ui::Toggle>();
    }

    c->ButtonLater = skin::secondaryButton(f.content, "ButtonLater", "", [c] { c->OnClickClose(); })
                         .place(Align::LowerCenter, 340, 104)
                         .with(Localised("later"))
                         .component<ui::Button>();
    return c;
}

void PopupController_ReviewApp::OnClickStar(int index) {
    rating_value = index;
    for (int i = 0; i < kStars; ++i)
        if (ui::Toggle* t = toggles[static_cast<size_t>(i)])
            t->setIsOnWithoutNotify(i < index);
    if (index >= kStoreRating) {
        if (PlayerData* player = PlayerData::instance()) {
            try {
                player->SetAppRated();
            } catch (const PlayerDataError& e) {
                // The flag holds in memory for this run; the next save of the preferences takes it.
                log::error("ReviewApp: the rating could not be saved: {}", e.what());
            }
        }
        OpenStorePage(scene(), storePage);
    }
    OnClickClose();
}

void PopupController_ReviewApp::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_ReviewApp::OnEnable() {
    rating_value = -1;
    for (ui::Toggle* t : toggles)
        if (t)
            t->setIsOnWithoutNotify(false);
}

GameObject* OpenReviewApp() {
    return OpenPopup<PopupController_ReviewApp>("OpenReviewApp", PopupType::ReviewApp);
}

} // namespace rm

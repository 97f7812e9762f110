#include "ui/statusbar/PopupController_LevelUp.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"
#include "ui/statusbar/StatusBarPopups.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;
using ui::Builder;

PopupController_LevelUp* PopupController_LevelUp::build(GameObject* parent, std::function<void()> close) {
    skin::FrameStyle style = skin::FrameStyle::sized(900, 800);
    style.titleName = "Title";
    auto [f, c] = skin::buildPopup<PopupController_LevelUp>(parent, "PopupLevelUp", style);
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    c->Title = f.LabelTitle;
    // The title has a fixed key: it follows a language change while the popup is up.
    LocaliseLabel(&f.LabelTitle->gameObject(), "level_up_bonus");
    c->ButtonClose = f.ButtonClose;

    Builder(f.content, "LevelIcon")
        .place(Align::UpperCenter, 128, 128)
        .image("level")
        .preserveAspect()
        .raycast(false);
    auto bonus = [&](const char* name, float y, Color colour) {
        return Builder(f.content, name)
            .place(Align::UpperCenter, 700, 76, 0, y)
            .label("", 56)
            .bold()
            .wrap(false)
            .autoSize(30)
            .color(colour)
            .outline(0.3f, skin::kAsphalt)
            .raycast(false)
            .component<ui::Label>();
    };
    // Which level was reached, under its badge.
    c->LevelReached = Builder(f.content, "LevelReached")
                          .place(Align::UpperCenter, 760, 60, 0, -136)
                          .label("", 44)
                          .bold()
                          .wrap(false)
                          .autoSize(30)
                          .color(skin::kOffWhite)
                          .outline(0.3f, skin::kAsphalt)
                          .raycast(false)
                          .component<ui::Label>();
    c->BonusMoney = bonus("BonusMoney", -210, skin::kYellow);
    c->BonusDiamonds = bonus("BonusDiamonds", -290, skin::kOffWhite);
    c->BonusEnergy = bonus("BonusEnergy", -370, skin::kOffWhite);

    c->ButtonCollect = skin::primaryButton(f.content, "ButtonCollect", "", [c] { c->OnClickClose(); })
                           .place(Align::LowerCenter, 360, 108)
                           .with(Localised("collect"))
                           .component<ui::Button>();
    return c;
}

void PopupController_LevelUp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::LevelUp, &PopupController_LevelUp::build);
}

bool PopupController_LevelUp::OffersReview(int level) {
    return level == 3 || level == 6 || level == 8 || level >= 11;
}

void PopupController_LevelUp::Open(const Level& level) {
    Title->setText(Loc("level_up_bonus"));
    LevelReached->setText(prompts::FormatText(Loc("level_reached"), level.id));
    BonusMoney->setText(fmt::format("{0}   <sprite name=dollar>", level.BonusMoney));
    BonusDiamonds->setText(fmt::format("{0} <sprite name=diamond>", level.BonusDiamonds));
    BonusEnergy->setText(fmt::format("{0} <sprite name=energy>", level.BonusEnergy));
}

void PopupController_LevelUp::OnClickClose() {
    if (close_)
        close_();
    DataManager* hub = DataManager::instance();
    const PlayerData* player = PlayerData::instance();
    if (!hub || !hub->company || !player)
        return;
    if (OffersReview(hub->company->Level) && !player->appRated)
        StatusBarPopups::Open(PopupType::ReviewApp);
}

} // namespace rm

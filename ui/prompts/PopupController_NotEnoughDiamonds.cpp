#include "ui/prompts/PopupController_NotEnoughDiamonds.h"

#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/prompts/PromptWidgets.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <algorithm>
#include <utility>

namespace rm {

using ui::Align;

PopupController_NotEnoughDiamonds* PopupController_NotEnoughDiamonds::build(GameObject* parent,
                                                                            std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_NotEnoughDiamonds>(parent, "PopupNotEnoughDiamonds",
                                                                      skin::FrameStyle::sized(1160, 620));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    LocaliseLabel(&f.LabelTitle->gameObject(), "not_enough_diamonds");
    c->ButtonClose = f.ButtonClose;
    c->ButtonClose->onClick.add([c] { c->OnClickCancel(); });

    prompts::ShortfallLines lines =
        prompts::shortfallLines(f.content, "YourDiamonds", "CostDiamonds", "MissingDiamonds");
    c->YourDiamonds = lines.have;
    c->CostDiamonds = lines.cost;
    c->MissingDiamonds = lines.missing;

    c->WatchRewardButton = prompts::watchButton(f.content, [c] { c->OnClickWatchPromoVideo(); })
                               .place(Align::LowerLeft, 540, 104, 60, 0)
                               .component<ui::Button>();
    c->ButtonCancel = skin::secondaryButton(f.content, "ButtonCancel", "", [c] { c->OnClickCancel(); })
                          .place(Align::LowerRight, 340, 104, -60, 0)
                          .with(Localised("cancel"))
                          .component<ui::Button>();
    skin::shareCaptionSize({c->WatchRewardButton, c->ButtonCancel});
    return c;
}

void PopupController_NotEnoughDiamonds::Open(float costD) {
    _costD = costD;
    const PlayerData* player = PlayerData::instance();
    if (!player)
        log::error("OpenNotEnoughDiamonds: the preferences are not loaded; the balance shows 0");
    _yourD = player ? player->diamonds : 0;
    SetUI();
}

void PopupController_NotEnoughDiamonds::SetUI() {
    const double missing = static_cast<double>(_costD) - _yourD;
    YourDiamonds->setText(
        prompts::FormatText("{0} <sprite name=diamond>{1}", Loc("you_have"), prompts::PlainNumber(_yourD)));
    CostDiamonds->setText(
        prompts::FormatText("{0} <sprite name=diamond>{1}", Loc("cost"), prompts::PlainNumber(_costD)));
    // A video can lift the balance past the cost; what is missing then is nothing, not a debt.
    MissingDiamonds->setText(prompts::FormatText("{0} <sprite name=diamond>{1}", Loc("missing"),
                                                 prompts::PlainNumber(std::max(0.0, missing))));
    prompts::colourShortfall({nullptr, YourDiamonds, CostDiamonds, MissingDiamonds}, missing > 0);
}

void PopupController_NotEnoughDiamonds::OnClickWatchPromoVideo() {
    watch_.Watch();
}

void PopupController_NotEnoughDiamonds::OnClickCancel() {
    if (close_)
        close_();
}

void PopupController_NotEnoughDiamonds::OnEnable() {
    watch_.Attach(scene(), WatchRewardButton,
                  [this](bool granted, int amount) { OnRewardResult(granted, amount); });
}

void PopupController_NotEnoughDiamonds::OnDisable() {
    watch_.Detach();
}

void PopupController_NotEnoughDiamonds::OnDestroy() {
    watch_.Detach();
}

void PopupController_NotEnoughDiamonds::OnRewardResult(bool granted, int amount) {
    if (!granted)
        return;
    _yourD += amount;
    SetUI();
}

GameObject* OpenNotEnoughDiamonds(float costMoney) {
    return OpenPopup<PopupController_NotEnoughDiamonds>(
        "OpenNotEnoughDiamonds", PopupType::NotEnoughDiamonds,
        [&](PopupController_NotEnoughDiamonds& p) { p.Open(costMoney); });
}

} // namespace rm

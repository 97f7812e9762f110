#include "ui/prompts/PopupController_ConvertDiamonds.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "ui/localisation/Localise.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptFormat.h"
#include "ui/prompts/PromptWidgets.h"
#include "ui/skin/PopupFrame.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;
using ui::Builder;

std::optional<int> PopupController_ConvertDiamonds::MoneyFor(int diamonds) {
    for (const Offer& o : kOffers)
        if (o.diamonds == diamonds)
            return o.money;
    return std::nullopt;
}

PopupController_ConvertDiamonds* PopupController_ConvertDiamonds::build(GameObject* parent,
                                                                        std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_ConvertDiamonds>(parent, "PopupConvertDiamonds",
                                                                    skin::FrameStyle::sized(1300, 700));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    LocaliseLabel(&f.LabelTitle->gameObject(), "exchange_diamonds");
    c->ButtonClose = f.ButtonClose;

    c->LabelDiamonds = prompts::balanceLine(f.content, "LabelDiamonds").component<ui::Label>();

    GameObject* offers = Builder(f.content, "Offers")
                             .stretch(0, 88, 0, 148)
                             .grid({216, 260}, {24, 24}, static_cast<int>(kOffers.size()))
                             .with([](GameObject& o) {
                                 if (auto* g = o.getComponent<ui::GridLayoutGroup>())
                                     g->childAlignment = Align::MiddleCenter;
                             });
    for (size_t i = 0; i < kOffers.size(); ++i) {
        const Offer offer = kOffers[i];
        c->ConvertButtons[i] =
            prompts::offerCard(offers, fmt::format("ButtonConvert{}", offer.diamonds),
                               fmt::format("<sprite name=diamond>{}<br><color=#F2C230>{}$</color>",
                                           offer.diamonds, offer.money),
                               [c, d = offer.diamonds] { c->OnClickConvert(d); })
                .component<ui::Button>();
    }

    c->WatchRewardButton = prompts::watchButton(f.content, [c] { c->OnClickWatchReward(); })
                               .place(Align::LowerCenter, 520, 104)
                               .component<ui::Button>();
    return c;
}

void PopupController_ConvertDiamonds::OnClickConvert(int diamonds) {
    if (diamonds <= 0)
        return;
    const std::optional<int> money = MoneyFor(diamonds);
    if (!money) {
        log::error("ConvertDiamonds: {} diamonds is not an offer of the exchange; nothing taken", diamonds);
        return;
    }
    DataManager* hub = DataManager::instance();
    if (!hub || !PlayerData::instance()) {
        log::error("ConvertDiamonds: the game state is not loaded; nothing taken");
        return;
    }
    hub->Run(ExchangeAction(*hub, diamonds, *money));
}

GameAction PopupController_ConvertDiamonds::ExchangeAction(DataManager& hub, int diamonds, int money) {
    GameAction exchange(fmt::format("exchange {} diamonds for {}$", diamonds, money));
    exchange.test = [diamonds] { return ActionCheck::Costs({.diamonds = diamonds}); };
    // The money in the save's unit, the diamonds in the preferences after it: a crash between
    // the two leaves the money paid and the diamonds still held, never diamonds gone unpaid.
    exchange.write = [&hub, money] {
        hub.SetMoney(static_cast<float>(money));
        return true;
    };
    return exchange;
}

void PopupController_ConvertDiamonds::OnClickWatchReward() {
    watch_.Watch();
}

void PopupController_ConvertDiamonds::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_ConvertDiamonds::OnEnable() {
    watch_.Attach(scene(), WatchRewardButton, {});
    const PlayerData* player = PlayerData::instance();
    ShowBalance(player ? player->diamonds : 0);
    if (DataManager* hub = DataManager::instance()) {
        onDiamonds_ = hub->OnDiamondsChanged.connect([this](int diamonds) { ShowBalance(diamonds); });
        language_.Listen(*hub, [this] {
            const PlayerData* p = PlayerData::instance();
            ShowBalance(p ? p->diamonds : 0);
        });
    }
}

void PopupController_ConvertDiamonds::OnDisable() {
    watch_.Detach();
    onDiamonds_.reset();
    language_.Stop();
}

void PopupController_ConvertDiamonds::OnDestroy() {
    OnDisable();
}

void PopupController_ConvertDiamonds::ShowBalance(int diamonds) {
    if (LabelDiamonds)
        LabelDiamonds->setText(
            prompts::FormatText("{0} <sprite name=diamond>{1}", Loc("you_have"), diamonds));
}

GameObject* OpenConvertDiamonds() {
    return OpenPopup<PopupController_ConvertDiamonds>("OpenConvertDiamonds", PopupType::ConvertDiamonds);
}

} // namespace rm

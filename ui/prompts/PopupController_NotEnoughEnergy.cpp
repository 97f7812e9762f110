#include "ui/prompts/PopupController_NotEnoughEnergy.h"

#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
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
#include "ui/skin/SkinWidgets.h"

#include <cstdint>
#include <fmt/format.h>
#include <utility>

namespace rm {

using ui::Align;
using ui::Builder;

std::optional<int> PopupController_NotEnoughEnergy::EnergyFor(int diamonds) {
    for (const Offer& o : kOffers)
        if (o.diamonds == diamonds)
            return o.energy;
    return std::nullopt;
}

PopupController_NotEnoughEnergy* PopupController_NotEnoughEnergy::build(GameObject* parent,
                                                                        std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_NotEnoughEnergy>(parent, "PopupNotEnoughEnergy",
                                                                    skin::FrameStyle::sized(1300, 800));
    if (!c)
        return nullptr;
    c->close_ = std::move(close);
    LocaliseLabel(&f.LabelTitle->gameObject(), "not_enough_energy");
    c->ButtonClose = f.ButtonClose;

    c->LabelEnergy = prompts::balanceLine(f.content, "LabelEnergy").component<ui::Label>();

    c->ListContainer = Builder(f.content, "ListContainer")
                           .stretch(0, 88, 0, 148)
                           .grid({270, 170}, {24, 24}, 4)
                           .with([](GameObject& o) {
                               if (auto* g = o.getComponent<ui::GridLayoutGroup>())
                                   g->childAlignment = Align::MiddleCenter;
                           });
    for (size_t i = 0; i < kOffers.size(); ++i) {
        const Offer offer = kOffers[i];
        c->Buttons.push_back(
            prompts::offerCard(
                c->ListContainer, fmt::format("ButtonOffer{}", i),
                fmt::format("<color=#F2C230>+{} <sprite name=energy></color><br><sprite name=diamond>{}",
                            offer.energy, offer.diamonds),
                [c, d = offer.diamonds] { c->OnClickConvert(d); })
                .component<ui::Button>());
    }
    c->LabelEnergyFull = skin::bodyLabel(f.content, "LabelEnergyFull", "", 44)
                             .stretch(60, 88, 60, 148)
                             .active(false)
                             .component<ui::Label>();

    c->WatchRewardButton = prompts::watchButton(f.content, [c] { c->OnClickWatchReward(); })
                               .place(Align::LowerCenter, 520, 104)
                               .component<ui::Button>();
    return c;
}

void PopupController_NotEnoughEnergy::Open() {
    if (energyValues.empty())
        return;
    DataManager* hub = DataManager::instance();
    if (!hub || !hub->company) {
        log::error("OpenNotEnoughEnergy: the company is not loaded; the offers stay as they were");
        return;
    }
    const std::int64_t energy = hub->company->Energy;
    const std::shared_ptr<const Level> level = hub->GetLevel();
    if (!level)
        log::warn("OpenNotEnoughEnergy: no level entry for level {}; every offer is shown",
                  hub->company->Level);
    bool anyShown = false;
    for (size_t i = energyValues.size(); i-- > 0;) {
        if (i >= Buttons.size() || !Buttons[i])
            continue;
        // In 64 bits: an energy near the top of its type plus an offer must not wrap into "fits".
        const bool fits = !level || energy + energyValues[i] <= level->MaxEnergy;
        Buttons[i]->gameObject().setActive(fits);
        anyShown = anyShown || fits;
    }
    if (LabelEnergyFull) {
        LabelEnergyFull->gameObject().setActive(!anyShown);
        // "Full" only at the cap: below it no offer may fit, and saying it is full would be untrue.
        LabelEnergyFull->setText(
            Loc(!level || energy >= level->MaxEnergy ? "energy_full" : "energy_nearly_full"));
    }
    if (LabelEnergy) {
        LabelEnergy->setText(
            level ? prompts::FormatText("{0} <sprite name=energy>{1}/{2}", Loc("you_have"), energy,
                                        level->MaxEnergy)
                  : prompts::FormatText("{0} <sprite name=energy>{1}", Loc("you_have"), energy));
    }
}

void PopupController_NotEnoughEnergy::OnClickConvert(int diamonds) {
    const std::optional<int> energy = EnergyFor(diamonds);
    if (!energy) {
        log::error("NotEnoughEnergy: {} diamonds is not an energy offer; nothing taken", diamonds);
        return;
    }
    DataManager* hub = DataManager::instance();
    if (!hub || !PlayerData::instance()) {
        log::error("NotEnoughEnergy: the game state is not loaded; nothing taken");
        return;
    }
    hub->Run(EnergyAction(*hub, diamonds, *energy));
}

GameAction PopupController_NotEnoughEnergy::EnergyAction(DataManager& hub, int diamonds, int energy) {
    GameAction buy(fmt::format("{} energy for {} diamonds", energy, diamonds));
    buy.test = [diamonds] { return ActionCheck::Costs({.diamonds = diamonds}); };
    // The energy in the save's unit, the diamonds in the preferences after it.
    buy.write = [&hub, energy] {
        hub.SetEnergy(energy);
        return true;
    };
    return buy;
}

void PopupController_NotEnoughEnergy::OnClickWatchReward() {
    watch_.Watch();
}

void PopupController_NotEnoughEnergy::OnClickClose() {
    if (close_)
        close_();
}

void PopupController_NotEnoughEnergy::OnEnable() {
    watch_.Attach(scene(), WatchRewardButton, {});
    if (DataManager* hub = DataManager::instance())
        onEnergy_ = hub->OnEnergyChanged.connect([this](int) { Open(); });
}

void PopupController_NotEnoughEnergy::OnDisable() {
    watch_.Detach();
    onEnergy_.reset();
}

void PopupController_NotEnoughEnergy::OnDestroy() {
    OnDisable();
}

GameObject* OpenNotEnoughEnergy() {
    return OpenPopup<PopupController_NotEnoughEnergy>("OpenNotEnoughEnergy", PopupType::NotEnoughEnergy,
                                                      [](PopupController_NotEnoughEnergy& p) { p.Open(); });
}

} // namespace rm

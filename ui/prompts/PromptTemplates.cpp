#include "ui/prompts/PromptTemplates.h"

#include "core/actions/ShortfallPrompts.h"
#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughEnergy.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PopupController_ReviewApp.h"
#include "ui/prompts/PopupController_UpdateGame.h"

#include <functional>
#include <string>
#include <utility>

namespace rm {

void RegisterPromptTemplates(PopupsManager& popups, const PromptSettings& settings) {
    popups.registerPopup(PopupType::NotEnoughMoney, &PopupController_NotEnoughMoney::build);
    popups.registerPopup(PopupType::NotEnoughDiamonds, &PopupController_NotEnoughDiamonds::build);
    popups.registerPopup(PopupType::ConvertDiamonds, &PopupController_ConvertDiamonds::build);
    popups.registerPopup(PopupType::NotEnoughEnergy, &PopupController_NotEnoughEnergy::build);
    // What a refused action shows: the runner's shortfall opens the prompt of its currency.
    SetShortfallPrompt(Shortfall::Money,
                       [](const ActionCheck& c) { OpenNotEnoughMoney(c.balance, c.cost.money); });
    SetShortfallPrompt(Shortfall::Diamonds, [](const ActionCheck& c) {
        OpenNotEnoughDiamonds(static_cast<float>(c.cost.diamonds));
    });
    SetShortfallPrompt(Shortfall::Energy, [](const ActionCheck&) { OpenNotEnoughEnergy(); });
    const std::string store = settings.storePage;
    popups.registerPopup(PopupType::ReviewApp, [store](GameObject* parent, std::function<void()> close) {
        return PopupController_ReviewApp::build(parent, std::move(close), store);
    });
    popups.registerPopup(PopupType::UpdateGame, [store](GameObject* parent, std::function<void()> close) {
        return PopupController_UpdateGame::build(parent, std::move(close), store);
    });
}

} // namespace rm

#include "ui/prompts/PromptTemplates.h"

#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PopupController_ConvertDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughDiamonds.h"
#include "ui/prompts/PopupController_NotEnoughEnergy.h"
#include "ui/prompts/PopupController_NotEnoughMoney.h"
#include "ui/prompts/PopupController_ReviewApp.h"
#include "ui/prompts/PopupController_UpdateGame.h"

namespace rm {

namespace {

template <class C> GameObject* RootOf(C* controller) { return controller ? &controller->gameObject() : nullptr; }

} // namespace

void RegisterPromptTemplates(PopupsManager& popups, const PromptSettings& settings) {
    popups.registerTemplate(PopupType::NotEnoughMoney, [](GameObject* canvas) {
        return RootOf(PopupController_NotEnoughMoney::build(canvas));
    });
    popups.registerTemplate(PopupType::NotEnoughDiamonds, [](GameObject* canvas) {
        return RootOf(PopupController_NotEnoughDiamonds::build(canvas));
    });
    popups.registerTemplate(PopupType::ConvertDiamonds, [](GameObject* canvas) {
        return RootOf(PopupController_ConvertDiamonds::build(canvas));
    });
    popups.registerTemplate(PopupType::NotEnoughEnergy, [](GameObject* canvas) {
        return RootOf(PopupController_NotEnoughEnergy::build(canvas));
    });
    popups.registerTemplate(PopupType::ReviewApp, [store = settings.storePage](GameObject* canvas) {
        return RootOf(PopupController_ReviewApp::build(canvas, store));
    });
    popups.registerTemplate(PopupType::UpdateGame, [store = settings.storePage](GameObject* canvas) {
        return RootOf(PopupController_UpdateGame::build(canvas, store));
    });
}

} // namespace rm

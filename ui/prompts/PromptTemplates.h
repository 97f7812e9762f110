#pragma once
// Registers the templates of the shared prompts with the popup hub: not enough money, diamonds
// and energy, the diamond exchange, the rating request and the update request. The scene
// assembly calls it once, after making the hub and before anything opens a prompt:
//
//   PromptSettings prompts;
//   prompts.storePage = settings.storePage;   // from the settings file, when it names one
//   RegisterPromptTemplates(*popups, prompts);
//   RegisterTutorialTemplate(*popups);         // ui/tutorial/PopupController_Tutorial.h
//
// The open operations sit beside their controllers: OpenNotEnoughMoney, OpenNotEnoughDiamonds,
// OpenNotEnoughEnergy, OpenConvertDiamonds, OpenReviewApp, OpenUpdateGame.
#include "ui/prompts/PromptSettings.h"

namespace rm {

class PopupsManager;

void RegisterPromptTemplates(PopupsManager& popups, const PromptSettings& settings = {});

} // namespace rm

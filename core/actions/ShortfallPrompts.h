#pragma once
// The one place a refused action tells the player what is missing. The game state knows only
// the kinds of shortfall; the user interface installs the prompt of each kind when it registers
// its popups (the money and diamond prompts, the energy notice, each building's "full" popup).
// A kind with no prompt installed is logged and nothing opens.
#include "core/actions/GameAction.h"

#include <functional>

namespace rm {

using ShortfallPrompt = std::function<void(const ActionCheck&)>;

void SetShortfallPrompt(Shortfall kind, ShortfallPrompt prompt);
// Opens the prompt of check.shortfall (nothing for None and Invalid).
void OpenShortfallPrompt(const ActionCheck& check);

} // namespace rm

#pragma once
// Tells the player, in a general message on the first frame, what the start-up mended: which
// file was damaged, what the game read in its place, and where the damaged one is kept.
#include <string>

namespace rm {
class PopupsManager;
}

namespace rm::game {

// Opens the message when the start-up left notes (RecoveryNotes) and empties them; returns the
// text shown, "" when there was nothing to tell.
std::string ShowRecoveryMessage(PopupsManager* popups);

} // namespace rm::game

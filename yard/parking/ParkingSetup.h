#pragma once
// The parking spots as a feature of the yard (see ui/features/Feature.h): the spots' controller,
// the templates of their three popups (purchase, upgrade, move to a ramp) and the driver's
// "spots" key, one entry per spot in scene order: {"id", "owned", "level", "vehicle" (catalogue
// id, 0 when empty), "buyButton" (shown)}. Also the notices through which the game state's
// moves between spots and ramps speak to the player.

#include "core/Forward.h"

namespace rm {

struct Feature;

Feature ParkingFeature();
// The general message in the player's language, CloseAll and the tutorial, through the
// scene's PopupsManager as it is when each notice is given. A spot does this itself when it
// starts.
void InstallParkingNotices(DataManager& hub);

} // namespace rm

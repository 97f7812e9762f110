#pragma once
// The vehicle press as a feature of the yard (see ui/features/Feature.h): the press's
// controller and sound, the press popup and the ramp's full-storage notice, and the driver's
// "press" key (the two levels, the waiting bodies and each job's time left). Also the game
// state's press-job notifications, which the press installs itself when it wakes.

#include "core/Forward.h"

namespace rm {

struct Feature;

Feature PressFeature();
// The game state's press-job notifications through the scene's notifications console, as it is
// when each job starts or ends; the id is the stable hash of the job's key, so a job started
// before a restart is still cancelled after it.
void InstallPressNotifications(DataManager& hub);

} // namespace rm

#pragma once
// The ramps as a feature of the yard (see ui/features/Feature.h): the ramps' controller and
// their sound, the templates of the ramp popup and of the purchase and upgrade popups, and the
// driver's "ramps" key: one object per ramp in scene order (owned, level, the vehicle's
// catalogue id, detachStarted, and its seven parts' secondsLeft and collected), so scripts can
// follow the dismantling.

namespace rm {

struct Feature;

Feature RampFeature();

} // namespace rm

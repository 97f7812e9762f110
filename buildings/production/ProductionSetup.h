#pragma once
// The water tower and the cement factory as one feature of the yard (see ui/features/Feature.h):
// their controllers, the purchase, production and add-manager popups, and the driver's
// "waterTower" and "cementFactory" keys.

namespace rm {

struct Feature;

Feature ProductionFeature();

} // namespace rm

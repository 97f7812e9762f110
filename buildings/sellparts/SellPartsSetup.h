#pragma once
// The parts-sales building as a feature of the yard (see ui/features/Feature.h): the
// building's controller, the sales popup and the building-full popup the ramp opens, and the
// driver's "sellParts" key.

namespace rm {

struct Feature;

Feature SellPartsFeature();

} // namespace rm

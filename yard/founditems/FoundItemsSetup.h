#pragma once
// The found items as a feature of the yard (see ui/features/Feature.h): the popup that shows
// what a dismantled vehicle held.

namespace rm {

struct Feature;

Feature FoundItemsFeature();

} // namespace rm

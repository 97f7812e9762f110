#pragma once
// The showroom as a feature of the yard (see ui/features/Feature.h): the showroom's controller,
// its purchase popup, the showroom popup and the ramp's full-showroom notice with its shortfall
// prompt, and the driver's "showroom" key.

namespace rm {

struct Feature;

Feature ShowroomFeature();

} // namespace rm

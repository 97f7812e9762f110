#pragma once
// Diagnosis and repair as a feature of the yard (see ui/features/Feature.h). Its panel lives in
// the ramp popup, so it brings no controller or popup of its own, only the driver's "scan" key:
// one entry per ramp in scene order, null for a ramp without a vehicle, otherwise the vehicle's
// record id, the running scan's scanner and seconds left (0 when none runs; the needs name the
// scanner that found them) and the stored needs, each with its part, material, needed and
// submitted counts.

namespace rm {

struct Feature;

Feature RepairFeature();

} // namespace rm

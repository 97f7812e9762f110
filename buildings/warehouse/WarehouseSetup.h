#pragma once
// The warehouse as a feature of the yard (see ui/features/Feature.h): the building's
// controller, the warehouse popup and the not-enough-space notice, and the driver's
// "warehouse" key (level, capacity, units held and the count of each item).

namespace rm {

struct Feature;

Feature WarehouseFeature();

} // namespace rm

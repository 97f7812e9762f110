#pragma once
// The whole authored catalogue, as loaded from assets/catalogue/ (CatalogueLoader) and handed
// to the game-state hub. Entries are shared so that records can link to them for as long as
// they live; every list keeps the authored order, which the delivery draw, the found-item
// draw and the institute's learning order rely on.
#include "core/model/InstituteUpgradeSO.h"
#include "core/model/Level.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Ramp.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleParts.h"
#include "core/model/WarehouseItem_SO.h"

#include <memory>
#include <vector>

namespace rm {

struct Catalogue {
    // Ordered by minPlayerLevel, then price. Each entry is made as a Car.
    std::vector<std::shared_ptr<const Vehicle>> Vehicles;
    // Ids 1, 2, 3 ... in order, MinPoints rising.
    std::vector<std::shared_ptr<const Level>> levels;
    // One per spot and ramp of the yard, in scene order; mutable because the world objects
    // copy the owned level into currentLevel. Spot 1 and ramp 1 come with a new company.
    std::vector<std::shared_ptr<ParkingSpot>> ParkingSpots;
    std::vector<std::shared_ptr<Ramp>> Ramps;
    // One per item kind; the first two entries are never found in a vehicle.
    std::vector<std::shared_ptr<const WarehouseItem_SO>> WarehouseItem_SOs;
    // Scanner kinds in learning order.
    std::vector<std::shared_ptr<const InstituteUpgradeSO>> InstituteUpgrades;
    VehicleParts defaultVehicleParts;
};

} // namespace rm

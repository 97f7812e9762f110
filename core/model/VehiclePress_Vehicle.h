#pragma once
// A collected body waiting in the press storage, with its vehicle. Not a table: built from a
// join by DbManager::GetVehiclePartsForPressJob.
#include "core/Forward.h"

#include <memory>

namespace rm {

struct VehiclePress_Vehicle {
    // The vehicle read in full, without its parts.
    std::shared_ptr<VehicleModel> vehicleModel;
    // The body, with only UnitPartId, CID, UID and UnitPartPressStatus filled.
    std::shared_ptr<UnitPartModel> unitPartModel;
};

} // namespace rm

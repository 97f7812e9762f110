#pragma once
// One bought ramp (a row of "Ramps") and the vehicle on it.
#include "core/Forward.h"

#include <memory>
#include <string>

namespace rm {

struct RampModel {
    // Running scans refer to a ramp by this row id, not by the catalogue id.
    int _id = 0;
    // id of the catalogue Ramp (column RID).
    int RampId = 0;
    // Catalogue id (BID) and row id of the vehicle on the ramp; both 0 when empty.
    int VehicleId = 0;
    int Vehicles_id = 0;
    int CompanyId = 0;
    // 0 when bought, then 1..3.
    int Level = 0;
    std::string Created;
    // In memory only: the database layer leaves it empty, the ramp sets and clears it.
    std::shared_ptr<VehicleModel> vehicleModel;
};

} // namespace rm

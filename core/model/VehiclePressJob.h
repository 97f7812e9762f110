#pragma once
// One started press job (a row of "VehiclePressJobs"), read together with a little of its
// vehicle.
#include "core/Forward.h"
#include "core/model/WarehouseItemsEnum.h"

#include <memory>
#include <string>

namespace rm {

struct VehiclePressJob {
    int _id = 0;
    // _id of the press.
    int VehiclePressID = 0;
    // UnitPartId of the body being pressed.
    int VehiclePartID = 0;
    float PressStatus = 0; // written as 100, not used further
    int PressDuration = 0;
    int PressTimeLeft = 0;
    // Scrap units the job yields.
    int OutputCount = 0;
    // Only the vehicle's _id, Modified and catalogue entry, from the job query's joined columns.
    std::shared_ptr<VehicleModel> vehicleModel;
    WarehouseItemsEnum BonusItem = WarehouseItemsEnum::ScrapMaterial;
    // When this record object was made; not used.
    std::string QueryDate;

    VehiclePressJob();
};

} // namespace rm

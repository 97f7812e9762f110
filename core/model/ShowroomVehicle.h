#pragma once
// A vehicle placed in the showroom (a row of "ShowRoom_Vehicles").
#include "core/Forward.h"

#include <memory>
#include <string>

namespace rm {

struct ShowroomVehicle {
    int _id = 0;
    // _id of the showroom (column ShowRoomID).
    int ShowroomID = 0;
    // _id of the vehicle.
    int UID = 0;
    // Asking price in dollars; 0 until a sale is started.
    int SellPrice = 0;
    int SecondsToSell = 0;
    int SecondsToSellLeft = 0;
    std::string Created;
    // The vehicle, read by UID (without parts) with the rows.
    std::shared_ptr<VehicleModel> vehicleModel;
};

} // namespace rm

#pragma once
// Result of the buy-vehicle popup, handed back to the truck.

namespace rm {

enum class VehicleDeliveryAction : int {
    BuyVehicle = 0,
    SkipVehicle = 1,
    ProlongDelivery = 2,
};

} // namespace rm

#pragma once
// Result of the move-to-ramp popup, handed back to the parking spot.

namespace rm {

enum class ParkingSpotActions : int {
    MoveToRamp = 0,
    NoFreeSpaceForCarLevel = 1,
    NoFreeSpace = 2,
    Cancel = 3,
};

} // namespace rm

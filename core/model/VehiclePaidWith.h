#pragma once
// How a delivered vehicle is paid for: its money price; ordered with diamonds beforehand (no
// money taken, but the purchase is refused while the money is below its price); or the big
// truck's diamond offer (diamonds only).

namespace rm {

enum class VehiclePaidWith : int {
    Money,
    DiamondOrder,
    Diamonds,
};

} // namespace rm

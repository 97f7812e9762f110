#pragma once
// Default pictures of the seven parts, one sprite name each ("part_engine" ...). The hub hands
// it out through GetDefaultVehicleParts; no step of the pipeline reads it today.
#include <string>

namespace rm {

struct VehicleParts {
    std::string engine;
    std::string battery;
    std::string rims;
    std::string brakes;
    std::string windows;
    std::string fluid;
    std::string body;
};

} // namespace rm

#pragma once
// The files of the catalogue folder and the array each one holds.

namespace rm::catalogue_files {

inline constexpr const char* kVehicles = "vehicles.json";
inline constexpr const char* kLevels = "levels.json";
inline constexpr const char* kParkingSpots = "parking_spots.json";
inline constexpr const char* kRamps = "ramps.json";
inline constexpr const char* kItems = "items.json";
inline constexpr const char* kScanners = "scanners.json";

} // namespace rm::catalogue_files

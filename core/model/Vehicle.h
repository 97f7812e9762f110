#pragma once
// A vehicle model the trucks can deliver: authored once, read-only while the game runs. The
// save stores only `id` (as BID); records link back to the entry in memory.
#include <string>

namespace rm {

// Kept because the authored data carries it; nothing in the game reads it.
struct Engine {
    float price = 0;
    float minPrice = 0;
    float maxPrice = 0;
};

class Vehicle {
  public:
    // Part type ids (UnitPartTypeId), also the order in which a vehicle comes apart.
    static constexpr int ENGINE_ID = 1;
    static constexpr int BATTERY_ID = 2;
    static constexpr int RIMS_ID = 3;
    static constexpr int BRAKES_ID = 4;
    static constexpr int WINDOWS_ID = 5;
    static constexpr int FLUID_ID = 6;
    static constexpr int BODY_ID = 7;

    int id = 0;
    std::string name;
    // Dollars. A delivery is priced between minPrice and 0.8 x maxPrice; maxPrice is also the
    // advertised sale price and the showroom's basis.
    float minPrice = 0;
    float maxPrice = 0;
    int minPlayerLevel = 1;
    Engine engine;
    // Spot and ramp levels run 0 (just bought) to 3.
    int minParkingSpotLevel = 1;
    int minRampLevel = 1;
    int SecondsToDetach = 0;
    int EnergyToDetach = 0;
    int DiamondsForOrder = 0;
    int PressOutput = 1;
    int PressDurationSeconds = 85;
    // Highest sale price of each part in the parts-sales building.
    float EngineMaxPrice = 0;
    float BatteryMaxPrice = 0;
    float RimsMaxPrice = 0;
    float BrakesMaxPrice = 0;
    float WindowsMaxPrice = 0;
    float FluidMaxPrice = 0;
    // Sprite names, all variants of one drawing "vehicle_<key>" ("vehicle_sedan@damaged").
    std::string repaired;
    std::string damaged;
    std::string damaged_body;
    std::string damaged_battery;
    std::string damaged_rims;
    std::string damaged_brakes;
    std::string damaged_windows;
    std::string damaged_oil;
    // Diamonds to finish taking off that part at once.
    int costFinishEngine = 3;
    int costFinishBattery = 3;
    int costFinishRims = 3;
    int costFinishBrakes = 3;
    int costFinishWindows = 3;
    int costFinishOil = 3;
    int costFinishBody = 3;
    int SecondsToSell = 360;
};

} // namespace rm

#pragma once
// The seven parts of a vehicle, described once: engine, battery, rims, brakes, windows, fluid
// and body. Their type ids (Vehicle::ENGINE_ID ... BODY_ID, the UnitPartTypeId of a stored
// part) run 1 to 7 in the order the parts come off, so the table's order is the detach order.
//
// Each entry says what every building needs of the part: the name its objects are called by
// ("SliderEngine", "goEngine", "EngineSellButton"), its caption key, its share of the buy price
// and of the dismantling time, where the catalogue entry keeps its finish price, its damaged
// picture and its highest sale price, where a bought vehicle keeps the part, and the level
// points collecting it earns. The catalogue's and the records' own field names stay as they
// are; the table points at them. A rule that is about one part by nature (the body goes to the
// press and comes off last) still names Vehicle::BODY_ID.
#include "core/model/Car.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>

namespace rm {

struct VehiclePart {
    // The company level from which collecting a part earns its senior points.
    static constexpr int kSeniorLevel = 11;

    int id;
    // Object names start or end with it: "Engine".
    const char* name;
    // Its caption in the translation table, and its name in the driver's state lines: "engine".
    const char* key;
    // The share of the buy price the part is worth.
    float valueShare;
    // The share of the vehicle's SecondsToDetach the part takes. The same as the value share
    // except for the brakes, which have always taken the battery's time; saved durations
    // rely on it.
    float durationShare;
    // Diamonds to finish taking the part off at once.
    int Vehicle::*costFinish;
    // The vehicle's picture while this part is being taken off (for the body, the bare body).
    std::string Vehicle::*damagedPicture;
    // The highest price the parts-sales building offers; null for the body, which goes to the
    // press instead.
    float Vehicle::*maxSalePrice;
    // Where a bought vehicle keeps the part.
    std::shared_ptr<UnitPartModel> VehicleModel::*field;
    // Level points for collecting it, below the senior level and from it on.
    int points;
    int seniorPoints;
    // One of the two heavy parts, which take more energy to collect.
    bool heavy;

    // Its detach time for this catalogue vehicle: the duration share of SecondsToDetach,
    // truncated toward zero. The product is taken in float on purpose: the stored part
    // durations were always computed that way, and a double product can land on the other
    // side of a whole second.
    int SecondsToDetach(const Vehicle& vehicle) const {
        return static_cast<int>(durationShare * static_cast<float>(vehicle.SecondsToDetach));
    }
    int FinishCost(const Vehicle& vehicle) const { return vehicle.*costFinish; }
    const std::string& DamagedPicture(const Vehicle& vehicle) const { return vehicle.*damagedPicture; }
    constexpr bool SoldAsPart() const { return maxSalePrice != nullptr; }
    // 0 for the body.
    float MaxSalePrice(const Vehicle& vehicle) const { return maxSalePrice ? vehicle.*maxSalePrice : 0.f; }
    constexpr int LevelPoints(int companyLevel) const {
        return companyLevel >= kSeniorLevel ? seniorPoints : points;
    }
    std::shared_ptr<UnitPartModel>& Of(VehicleModel& vehicleModel) const { return vehicleModel.*field; }
    const std::shared_ptr<UnitPartModel>& Of(const VehicleModel& vehicleModel) const {
        return vehicleModel.*field;
    }
};

class VehiclePartTable {
  public:
    static constexpr std::size_t kCount = 7;
    // The parts the parts-sales building sells: all but the body.
    static constexpr std::size_t kSoldCount = 6;

    // clang-format off
    static constexpr std::array<VehiclePart, kCount> kParts{{
        // id                 name       key        value share               duration share
        //   finish cost                    damaged picture             highest sale price
        //   record field            points heavy
        {Vehicle::ENGINE_ID,  "Engine",  "engine",  Car::EnginePricePercent,  Car::EnginePricePercent,
            &Vehicle::costFinishEngine,  &Vehicle::damaged,          &Vehicle::EngineMaxPrice,
            &VehicleModel::engine,  5, 9, true},
        {Vehicle::BATTERY_ID, "Battery", "battery", Car::BatteryPricePercent, Car::BatteryPricePercent,
            &Vehicle::costFinishBattery, &Vehicle::damaged_battery,  &Vehicle::BatteryMaxPrice,
            &VehicleModel::battery, 1, 5, false},
        {Vehicle::RIMS_ID,    "Rims",    "rims",    Car::RimsPricePercent,    Car::RimsPricePercent,
            &Vehicle::costFinishRims,    &Vehicle::damaged_rims,     &Vehicle::RimsMaxPrice,
            &VehicleModel::rims,    1, 5, false},
        {Vehicle::BRAKES_ID,  "Brakes",  "brakes",  Car::BrakesPricePercent,  Car::BatteryPricePercent,
            &Vehicle::costFinishBrakes,  &Vehicle::damaged_brakes,   &Vehicle::BrakesMaxPrice,
            &VehicleModel::brakes,  1, 5, false},
        {Vehicle::WINDOWS_ID, "Windows", "windows", Car::WindowsPricePercent, Car::WindowsPricePercent,
            &Vehicle::costFinishWindows, &Vehicle::damaged_windows,  &Vehicle::WindowsMaxPrice,
            &VehicleModel::windows, 1, 5, false},
        {Vehicle::FLUID_ID,   "Fluid",   "fluid",   Car::FluidPricePercent,   Car::FluidPricePercent,
            &Vehicle::costFinishOil,     &Vehicle::damaged_oil,      &Vehicle::FluidMaxPrice,
            &VehicleModel::fluid,   1, 5, false},
        {Vehicle::BODY_ID,    "Body",    "body",    Car::BodyPricePercent,    Car::BodyPricePercent,
            &Vehicle::costFinishBody,    &Vehicle::damaged_body,     nullptr,
            &VehicleModel::body,    3, 9, true},
    }};
    // clang-format on

    // The seven in the detach order.
    static constexpr const std::array<VehiclePart, kCount>& All() { return kParts; }
    // The part of that type id, or null for an id that is none of the seven.
    static constexpr const VehiclePart* Find(int unitPartTypeId) {
        return unitPartTypeId >= 1 && unitPartTypeId <= static_cast<int>(kCount)
                   ? &kParts[static_cast<std::size_t>(unitPartTypeId - 1)]
                   : nullptr;
    }
    // The type ids in the detach order.
    static constexpr std::array<int, kCount> DetachOrder() {
        std::array<int, kCount> ids{};
        for (std::size_t i = 0; i < kCount; ++i)
            ids[i] = kParts[i].id;
        return ids;
    }
};

// Find takes the id as the place in the table, and the sold parts are the first six.
static_assert(
    [] {
        for (std::size_t i = 0; i < VehiclePartTable::kCount; ++i)
            if (VehiclePartTable::kParts[i].id != static_cast<int>(i) + 1 ||
                VehiclePartTable::kParts[i].SoldAsPart() != (i < VehiclePartTable::kSoldCount))
                return false;
        return true;
    }(),
    "the parts run 1 to 7 in the detach order, the sold ones first");

} // namespace rm

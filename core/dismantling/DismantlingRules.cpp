#include "core/dismantling/DismantlingRules.h"

#include "core/Utils.h"
#include "core/dismantling/RandomSource.h"
#include "core/model/Car.h"
#include "core/model/VehicleModel.h"
#include "engine/core/Log.h"

#include <cstdint>

namespace rm {

float DismantlingRules::ValueShare(int type) {
    switch (type) {
    case Vehicle::ENGINE_ID:
        return Car::EnginePricePercent;
    case Vehicle::BATTERY_ID:
        return Car::BatteryPricePercent;
    case Vehicle::RIMS_ID:
        return Car::RimsPricePercent;
    case Vehicle::BRAKES_ID:
        return Car::BrakesPricePercent;
    case Vehicle::WINDOWS_ID:
        return Car::WindowsPricePercent;
    case Vehicle::FLUID_ID:
        return Car::FluidPricePercent;
    case Vehicle::BODY_ID:
        return Car::BodyPricePercent;
    default:
        log::error("There is no part of type {}; it is worth nothing", type);
        return 0;
    }
}

float DismantlingRules::DurationShare(int type) {
    // The brakes have always taken the battery's time; saved durations rely on it.
    return type == Vehicle::BRAKES_ID ? Car::BatteryPricePercent : ValueShare(type);
}

int DismantlingRules::DurationSeconds(const Vehicle& vehicle, int type) {
    switch (type) {
    case Vehicle::ENGINE_ID:
        return Utils::GetEngineSecondsToDetach(vehicle);
    case Vehicle::BATTERY_ID:
        return Utils::GetBatterySecondsToDetach(vehicle);
    case Vehicle::RIMS_ID:
        return Utils::GetRimsSecondsToDetach(vehicle);
    case Vehicle::BRAKES_ID:
        return Utils::GetBrakesSecondsToDetach(vehicle);
    case Vehicle::WINDOWS_ID:
        return Utils::GetWindowsSecondsToDetach(vehicle);
    case Vehicle::FLUID_ID:
        return Utils::GetFluidSecondsToDetach(vehicle);
    case Vehicle::BODY_ID:
        return Utils::GetBodySecondsToDetach(vehicle);
    default:
        log::error("There is no part of type {}; it takes 0 seconds", type);
        return 0;
    }
}

float DismantlingRules::PartValue(float buyPrice, float damage, int type) {
    return damage * (buyPrice * ValueShare(type));
}

float DismantlingRules::DrawDamage(RandomSource& random) {
    return random.range(MinDamage, MaxDamage);
}

std::vector<PartPlan> DismantlingRules::PlanParts(const Vehicle& vehicle, float buyPrice,
                                                  const std::vector<int>& types, RandomSource& random) {
    std::vector<PartPlan> plans;
    plans.reserve(types.size());
    // Every damage is drawn first, in order, then the values: the order of the draws is what
    // makes a seeded run repeat itself.
    for (int type : types) {
        PartPlan plan;
        plan.UnitPartTypeId = type;
        plan.DamagePercent = DrawDamage(random);
        plans.push_back(plan);
    }
    for (auto& plan : plans) {
        plan.UnitPartPrice = PartValue(buyPrice, plan.DamagePercent, plan.UnitPartTypeId);
        plan.SecondsToDetach = DurationSeconds(vehicle, plan.UnitPartTypeId);
    }
    return plans;
}

int DismantlingRules::CollectLevelPoints(int type, int companyLevel) {
    const bool senior = companyLevel >= 11;
    switch (type) {
    case Vehicle::ENGINE_ID:
        return senior ? 9 : 5;
    case Vehicle::BODY_ID:
        return senior ? 9 : 3;
    case Vehicle::BATTERY_ID:
    case Vehicle::RIMS_ID:
    case Vehicle::BRAKES_ID:
    case Vehicle::WINDOWS_ID:
    case Vehicle::FLUID_ID:
        return senior ? 5 : 1;
    default:
        log::error("There is no part of type {}; collecting it earns nothing", type);
        return 0;
    }
}

std::vector<int> DismantlingRules::PartsFinishedWhileAway(const VehicleModel& vm, double secondsAway) {
    std::vector<int> finished;
    // Summed in 64 bits: seven stored durations near the int limit must not wrap into a
    // threshold the time away passes.
    std::int64_t before = 0;
    for (int type : DetachOrder) {
        const auto& part = *vm.PartField(type);
        if (!part)
            break;
        const std::int64_t own = part->SecondsToDetach;
        if (own != 0 && part->Collected == 0 && secondsAway > static_cast<double>(before + own))
            finished.push_back(type);
        before += own;
    }
    return finished;
}

std::vector<int> DismantlingRules::MissingParts(const VehicleModel& vm) {
    std::vector<int> missing;
    for (int type : DetachOrder)
        if (!*vm.PartField(type))
            missing.push_back(type);
    return missing;
}

} // namespace rm

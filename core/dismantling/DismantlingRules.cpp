#include "core/dismantling/DismantlingRules.h"

#include "core/dismantling/RandomSource.h"
#include "core/model/VehiclePartTable.h"
#include "engine/core/Log.h"

#include <cstdint>

namespace rm {

float DismantlingRules::ValueShare(int type) {
    if (const VehiclePart* part = VehiclePartTable::Find(type))
        return part->valueShare;
    log::error("There is no part of type {}; it is worth nothing", type);
    return 0;
}

float DismantlingRules::DurationShare(int type) {
    if (const VehiclePart* part = VehiclePartTable::Find(type))
        return part->durationShare;
    log::error("There is no part of type {}; it takes no time", type);
    return 0;
}

int DismantlingRules::DurationSeconds(const Vehicle& vehicle, int type) {
    if (const VehiclePart* part = VehiclePartTable::Find(type))
        return part->SecondsToDetach(vehicle);
    log::error("There is no part of type {}; it takes 0 seconds", type);
    return 0;
}

int DismantlingRules::TotalDurationSeconds(const Vehicle& vehicle) {
    int total = 0;
    for (const VehiclePart& part : VehiclePartTable::All())
        total += part.SecondsToDetach(vehicle);
    return total;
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
    if (const VehiclePart* part = VehiclePartTable::Find(type))
        return part->LevelPoints(companyLevel);
    log::error("There is no part of type {}; collecting it earns nothing", type);
    return 0;
}

std::vector<int> DismantlingRules::PartsFinishedWhileAway(const VehicleModel& vm, double secondsAway) {
    std::vector<int> finished;
    // Summed in 64 bits: seven stored durations near the int limit must not wrap into a
    // threshold the time away passes.
    std::int64_t before = 0;
    for (const VehiclePart& type : VehiclePartTable::All()) {
        const auto& part = type.Of(vm);
        if (!part)
            break;
        const std::int64_t own = part->SecondsToDetach;
        if (own != 0 && part->Collected == 0 && secondsAway > static_cast<double>(before + own))
            finished.push_back(type.id);
        before += own;
    }
    return finished;
}

std::vector<int> DismantlingRules::MissingParts(const VehicleModel& vm) {
    std::vector<int> missing;
    for (const VehiclePart& part : VehiclePartTable::All())
        if (!part.Of(vm))
            missing.push_back(part.id);
    return missing;
}

} // namespace rm

#pragma once
// The rules a vehicle comes apart by, free of the database and the scene: the order of the
// seven parts, what each part is worth and how long it takes, the damage drawn for a new part,
// the level points for collecting one, and which parts the time away finishes. The hub's
// dismantling operations (core/DataManagerDismantling.cpp) apply them and store the results.
#include "core/Forward.h"
#include "core/model/VehiclePartTable.h"

#include <array>
#include <vector>

namespace rm {

// One part as it is about to be stored: what AddPartToDetach writes.
struct PartPlan {
    int UnitPartTypeId = 0;
    float DamagePercent = 0;
    // Not yet rounded; the store rounds it to whole dollars, halves to even.
    float UnitPartPrice = 0;
    int SecondsToDetach = 0;
};

class DismantlingRules {
  public:
    // Engine, battery, rims, brakes, windows, fluid, body: the type ids in the order the parts
    // come off (and the order every loop over a vehicle's parts takes), from the part table.
    static constexpr std::array<int, VehiclePartTable::kCount> DetachOrder = VehiclePartTable::DetachOrder();
    static constexpr float MinDamage = 0.2f;
    static constexpr float MaxDamage = 0.81f;

    // The share of the buy price the part is worth; 0 (and a log line) for an unknown type.
    static float ValueShare(int unitPartTypeId);
    // The share of SecondsToDetach the part takes. The same as the value share except for the
    // brakes, which take the battery's share of time.
    static float DurationShare(int unitPartTypeId);
    // The part's detach time for this catalogue vehicle (the Utils per-part durations).
    static int DurationSeconds(const Vehicle& vehicle, int unitPartTypeId);
    // The seven parts' detach times added up: how long taking the whole vehicle apart really
    // takes. The shares add up to more than 1, so this is longer than SecondsToDetach.
    static int TotalDurationSeconds(const Vehicle& vehicle);
    // damage x (buyPrice x value share), in 32-bit float like the stored values always were.
    static float PartValue(float buyPrice, float damage, int unitPartTypeId);
    // A uniform draw in [MinDamage, MaxDamage], both ends possible.
    static float DrawDamage(RandomSource& random);
    // The parts to store for a vehicle bought for buyPrice, one per type in `types` (in the
    // detach order), each drawing its damage in that order before any value is worked out.
    static std::vector<PartPlan> PlanParts(const Vehicle& vehicle, float buyPrice,
                                           const std::vector<int>& types, RandomSource& random);
    // Level points for collecting a part at this company level: engine 5, body 3, others 1 up
    // to level 10; engine and body 9, others 5 from level 11 on. 0 for an unknown type.
    static int CollectLevelPoints(int unitPartTypeId, int companyLevel);

    // The types the time away finishes, in the detach order. Part k is finished when its
    // stored seconds are not 0, it is not collected, and secondsAway is strictly greater than
    // the stored seconds of the parts before it plus its own (a part finished earlier adds 0).
    // The seconds are taken before anything changes. A missing part ends the credit there:
    // without it the order of the later parts cannot be told, so they are left for the ramp.
    static std::vector<int> PartsFinishedWhileAway(const VehicleModel& vehicleModel, double secondsAway);
    // The type ids of the seven that the record has no part for, in the detach order.
    static std::vector<int> MissingParts(const VehicleModel& vehicleModel);
};

} // namespace rm

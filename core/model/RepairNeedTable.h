#pragma once
// What a diagnosed vehicle needs before it can be sold whole, described once: the nine repair
// needs every scan records (whatever the scanner), in the order they are stored, and the
// energy each of the six repairable parts takes to repair. The fluid needs no repair.
//
// Materials are catalogue item IDs (WarehouseItemsEnum numbering). The figures are the game's
// own rules, not authored catalogue data: a save's stored needs rely on them.
#include "core/model/Vehicle.h"
#include "core/model/WarehouseItemsEnum.h"

#include <array>
#include <cstddef>

namespace rm {

struct RepairNeed {
    // The part's type id (Vehicle::ENGINE_ID ... BODY_ID).
    int partType;
    WarehouseItemsEnum material;
    int needed;

    constexpr int MaterialId() const { return static_cast<int>(material); }
};

struct RepairablePart {
    int partType;
    // Energy one repair of the part takes.
    int energy;
};

class RepairNeedTable {
  public:
    static constexpr std::size_t kNeedCount = 9;
    static constexpr std::size_t kPartCount = 6;

    // clang-format off
    static constexpr std::array<RepairNeed, kNeedCount> kNeeds{{
        {Vehicle::ENGINE_ID,  WarehouseItemsEnum::SteelPipe, 15},
        {Vehicle::ENGINE_ID,  WarehouseItemsEnum::Nut,       20},
        {Vehicle::BATTERY_ID, WarehouseItemsEnum::Nut,        5},
        {Vehicle::RIMS_ID,    WarehouseItemsEnum::Gear,       6},
        {Vehicle::BRAKES_ID,  WarehouseItemsEnum::Gear,       3},
        {Vehicle::BRAKES_ID,  WarehouseItemsEnum::Nut,        4},
        {Vehicle::WINDOWS_ID, WarehouseItemsEnum::Glass,      8},
        {Vehicle::BODY_ID,    WarehouseItemsEnum::WireRope,  36},
        {Vehicle::BODY_ID,    WarehouseItemsEnum::Gear,      16},
    }};
    // The six parts a repair panel shows, in the part order.
    static constexpr std::array<RepairablePart, kPartCount> kParts{{
        {Vehicle::ENGINE_ID,  130},
        {Vehicle::BATTERY_ID,  70},
        {Vehicle::RIMS_ID,    110},
        {Vehicle::BRAKES_ID,   90},
        {Vehicle::WINDOWS_ID,  95},
        {Vehicle::BODY_ID,    180},
    }};
    // clang-format on

    static constexpr const std::array<RepairNeed, kNeedCount>& Needs() { return kNeeds; }
    static constexpr const std::array<RepairablePart, kPartCount>& Parts() { return kParts; }
    // The repairable part of that type id, or null (the fluid, or no part at all).
    static constexpr const RepairablePart* Find(int partType) {
        for (const RepairablePart& p : kParts)
            if (p.partType == partType)
                return &p;
        return nullptr;
    }
};

static_assert(
    [] {
        for (const RepairNeed& n : RepairNeedTable::kNeeds) {
            bool repairable = false;
            for (const RepairablePart& p : RepairNeedTable::kParts)
                repairable = repairable || p.partType == n.partType;
            if (!repairable || n.needed <= 0)
                return false;
        }
        return true;
    }(),
    "every need is for one of the six repairable parts");

} // namespace rm

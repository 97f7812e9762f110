#pragma once
// What the solar panels do to the game state: the purchase, the collection into the company's
// energy, the production of a minute and the credit for the time the game was closed. The
// actions go through the hub's action runner; the arithmetic is here on its own so that a
// test can hold it against the numbers a player sees.
#include "buildings/shared/BuildingPrice.h"
#include "core/actions/GameAction.h"

#include <array>
#include <memory>

namespace rm {

class DataManager;
struct SolarPanelsModel;

namespace solar {

// The price of the panels: building materials and dollars.
inline constexpr std::array<BuildingMaterial, 5> kMaterials = {{{WarehouseItemsEnum::Cement, 5},
                                                                {WarehouseItemsEnum::Nail, 10},
                                                                {WarehouseItemsEnum::Glass, 50},
                                                                {WarehouseItemsEnum::Brick, 5},
                                                                {WarehouseItemsEnum::Plastic, 50}}};
inline constexpr int kPrice = 55000;
inline constexpr BuildingPrice kBuildingPrice{kMaterials, kPrice};
inline constexpr int kSecondsPerTick = 60;

// The stored energy kept within 0 .. the cap of the record's level.
int Clamped(const SolarPanelsModel& m, int collected);
// The stored energy after `secondsAway` of production (3 a minute, with the fraction of a
// minute counted and the result truncated), never above the cap; `collected` itself is
// clamped first. A negative time away makes nothing.
int CollectedAfter(const SolarPanelsModel& m, double secondsAway);
// The seconds from the start to the first tick: what was left of the minute that was running
// when the game closed (to the nearest second), or a whole minute.
int FirstTickSeconds(double secondsAway);
// What a collection moves: the stored energy, up to the room left under the company's limit.
int EnergyToMove(int collected, int companyEnergy, int energyLimit);

// The purchase: the five materials (a row used up is deleted) and the dollars, and the row in
// one unit. `bought` gets the
// record as the save holds it once the unit is committed.
GameAction BuyAction(DataManager& hub, std::shared_ptr<SolarPanelsModel>& bought);
// The collection of `moved` units (EnergyToMove): the company's energy and the panels' rest in
// one unit. The energy goes up to the company's solar limit, which may be above the refill's
// cap of the level.
GameAction CollectAction(DataManager& hub, const SolarPanelsModel& held, int moved);

} // namespace solar
} // namespace rm

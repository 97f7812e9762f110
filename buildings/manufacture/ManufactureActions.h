#pragma once
// What the manufacture factory does to the game state: the purchase, and turning a recipe's
// ingredients into its output at once. Both go through the hub's action runner, which holds
// the prices, the energy, the ingredients and the warehouse room against what the company has
// and charges them in the same unit as the output. Also the rules of which catalogue items the
// factory's list shows.
#include "buildings/shared/BuildingPrice.h"
#include "core/actions/GameAction.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace rm {

class DataManager;
struct ManufactureFactoryModel;
struct WarehouseItem_SO;

namespace manufacture {

inline constexpr std::array<BuildingMaterial, 4> kMaterials = {{{WarehouseItemsEnum::Nail, 3},
                                                                {WarehouseItemsEnum::Glass, 3},
                                                                {WarehouseItemsEnum::Brick, 3},
                                                                {WarehouseItemsEnum::Plastic, 3}}};
inline constexpr int kPrice = 5500;
inline constexpr BuildingPrice kBuildingPrice{kMaterials, kPrice};

// The list leaves out repair materials, the scrap material and a few single items.
bool Listed(const WarehouseItem_SO& item);
// A listed row whose button opens the recipe.
bool Selectable(int itemId);
// An item whose recipe can be opened at all.
bool Openable(int itemId);
// The recipe's ingredients the catalogue has, as (item id, quantity); an id the catalogue
// lacks is left out with one log line.
std::vector<std::pair<int, int>> Ingredients(const DataManager& hub, const WarehouseItem_SO& item);

// The purchase; `bought` gets the record as the save holds it once committed.
GameAction BuyAction(DataManager& hub, std::shared_ptr<ManufactureFactoryModel>& bought);
// One manufacture of `item`: its money and energy, its ingredients used up (a row reaching 0
// is deleted), and its output added, with the room for the output held against the warehouse.
GameAction ManufactureAction(DataManager& hub, const WarehouseItem_SO& item);

} // namespace manufacture
} // namespace rm

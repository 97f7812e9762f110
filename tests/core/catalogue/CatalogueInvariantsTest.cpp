// The shipped catalogue (assets/catalogue) against the rules the game code relies on and the
// promises of its design: a new company can play its first vehicle, every level, spot, ramp,
// building and recipe can be reached, and the numbers rise the way the player expects.
#include "core/catalogue/CatalogueLoader.h"
#include "core/model/Car.h"
#include "engine/render/SvgVariant.h"
#include "support/ShippedCatalogue.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>

namespace rm {
namespace {

// Values of a new company and fixed costs of the pipeline, as the game code has them.
constexpr float kStartMoney = 500;
constexpr int kStartEnergy = 75;
constexpr int kMoveToRampEnergy = 5;
constexpr int kCollectEnergy = 3 + 3 + 5 * 1; // engine and body 3 each, the other five 1
constexpr int kPointsPerVehicleBelowLevel4 = 5 + (5 + 3 + 5 * 1) + 6 * 5; // buy, collect, sell
constexpr int kRepairLevel = 6;
constexpr int kLargestRepairEnergy = 180;  // the body
constexpr int kFirstFullDeliveryLevel = 5; // from here any vehicle can arrive

class ShippedCatalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { catalogue = &test::ShippedCatalogue(); }
    static void TearDownTestSuite() { catalogue = nullptr; }
    static const Level& level(int id) { return *catalogue->levels.at(size_t(id - 1)); }
    static const WarehouseItem_SO& item(WarehouseItemsEnum kind) {
        for (const auto& it : catalogue->WarehouseItem_SOs) {
            if (it->warehouseItemKey == kind) {
                return *it;
            }
        }
        throw std::out_of_range("no such item");
    }
    static inline const Catalogue* catalogue = nullptr;
};

TEST_F(ShippedCatalogue, HoldsTheRosterInDeliveryOrder) {
    const std::array<std::pair<const char*, const char*>, 12> roster = {{
        {"Scooter", "scooter"},
        {"Moped", "moped"},
        {"Dirt Bike", "dirtbike"},
        {"Cruiser", "cruiser"},
        {"Sport Bike", "sportbike"},
        {"City Car", "citycar"},
        {"Family Sedan", "sedan"},
        {"Station Wagon", "wagon"},
        {"Pickup", "pickup"},
        {"Delivery Van", "van"},
        {"SUV", "suv"},
        {"Box Truck", "boxtruck"},
    }};
    ASSERT_EQ(catalogue->Vehicles.size(), roster.size());
    for (size_t i = 0; i < roster.size(); ++i) {
        const Vehicle& v = *catalogue->Vehicles[i];
        EXPECT_EQ(v.id, int(i) + 1);
        EXPECT_EQ(v.name, roster[i].first);
        EXPECT_EQ(v.damaged, std::string("vehicle_") + roster[i].second + "@damaged");
        if (i > 0) {
            const Vehicle& prev = *catalogue->Vehicles[i - 1];
            EXPECT_GE(v.minPlayerLevel, prev.minPlayerLevel) << v.name;
            EXPECT_GT(v.maxPrice, prev.maxPrice) << v.name;
            EXPECT_GT(v.SecondsToDetach, prev.SecondsToDetach) << v.name;
            EXPECT_GE(v.EnergyToDetach, prev.EnergyToDetach) << v.name;
            EXPECT_GE(v.DiamondsForOrder, prev.DiamondsForOrder) << v.name;
        }
    }
}

TEST_F(ShippedCatalogue, NamesPicturesThatTheArtProvides) {
    const std::filesystem::path sprites = std::filesystem::path(RUSTMERE_ASSETS_DIR) / "sprites";
    for (const auto& v : catalogue->Vehicles) {
        for (const std::string* picture :
             {&v->damaged, &v->damaged_battery, &v->damaged_rims, &v->damaged_brakes, &v->damaged_windows,
              &v->damaged_oil, &v->damaged_body, &v->repaired}) {
            const SvgVariantKey key = splitSvgVariantKey(*picture);
            EXPECT_TRUE(isKnownSvgVariant(key.variant)) << *picture;
            EXPECT_TRUE(std::filesystem::exists(sprites / (std::string(key.asset) + ".svg"))) << *picture;
        }
    }
    for (const auto& it : catalogue->WarehouseItem_SOs) {
        EXPECT_TRUE(std::filesystem::exists(sprites / (it->ItemSprite + ".svg"))) << it->ItemSprite;
    }
}

TEST_F(ShippedCatalogue, ANewCompanyCanPlayItsFirstVehicleAndLevelsUpOnIt) {
    const Vehicle& first = *catalogue->Vehicles.front();
    EXPECT_LE(first.maxPrice * 0.8f, kStartMoney) << "the first delivery is always affordable";
    EXPECT_EQ(first.minParkingSpotLevel, 0) << "spot 1 starts at level 0";
    EXPECT_EQ(first.minRampLevel, 0) << "ramp 1 starts at level 0";
    EXPECT_LE(kMoveToRampEnergy + first.EnergyToDetach + kCollectEnergy, kStartEnergy);
    EXPECT_GE(level(1).MaxEnergy, kStartEnergy) << "the starting energy must not be cut at the first change";
    EXPECT_LE(level(2).MinPoints, kPointsPerVehicleBelowLevel4)
        << "the first vehicle brings the first level-up";
    // Dismantling pays at the average offer, before scrap and found items.
    for (const auto& v : catalogue->Vehicles) {
        const float averageBuy = (v->minPrice + v->maxPrice * 0.8f) / 2;
        const float partsTop = v->EngineMaxPrice + v->BatteryMaxPrice + v->RimsMaxPrice + v->BrakesMaxPrice +
                               v->WindowsMaxPrice + v->FluidMaxPrice;
        EXPECT_GE(0.6f * partsTop, averageBuy) << v->name;
        EXPECT_GT(0.2f * partsTop, 0) << v->name;
    }
}

TEST_F(ShippedCatalogue, LevelTableCoversEveryLevelTheGameTreatsSpecially) {
    ASSERT_GE(catalogue->levels.size(), 30u);
    for (size_t i = 1; i < catalogue->levels.size(); ++i) {
        const Level& l = *catalogue->levels[i];
        const Level& prev = *catalogue->levels[i - 1];
        EXPECT_GT(l.MinPoints - prev.MinPoints,
                  i > 1 ? prev.MinPoints - catalogue->levels[i - 2]->MinPoints : 0)
            << "each level takes more points than the last, level " << l.id;
        EXPECT_GE(l.MaxEnergy, prev.MaxEnergy) << l.id;
        EXPECT_GE(l.EnergyIncrement, prev.EnergyIncrement) << l.id;
        EXPECT_GE(l.BonusMoney, prev.BonusMoney) << l.id;
        EXPECT_GT(l.BonusMoney, 0) << l.id;
        EXPECT_GT(l.BonusEnergy, 0) << l.id;
        EXPECT_LE(l.CarDeliverySeconds, prev.CarDeliverySeconds) << l.id;
        EXPECT_GE(l.CarDeliveryStaySeconds, l.CarDeliverySeconds) << "a truck waits at least one countdown";
    }
    EXPECT_GE(level(kRepairLevel).MaxEnergy, kLargestRepairEnergy) << "a repair must fit in the energy cap";
    for (const auto& u : catalogue->InstituteUpgrades) {
        EXPECT_LE(u->EnergyToUse, level(kRepairLevel).MaxEnergy) << u->UpgradeName;
    }
    // Below level 5 a vehicle arrives from its own minimum level on; from 5 any can.
    for (const auto& v : catalogue->Vehicles) {
        const int from = std::min(v->minPlayerLevel, kFirstFullDeliveryLevel);
        EXPECT_LE(kMoveToRampEnergy + v->EnergyToDetach, level(from).MaxEnergy) << v->name;
    }
}

TEST_F(ShippedCatalogue, YardPlacesAreBuyableAndUpgradable) {
    ASSERT_GE(catalogue->ParkingSpots.size(), 8u);
    ASSERT_GE(catalogue->Ramps.size(), 5u);
    EXPECT_EQ(catalogue->ParkingSpots.front()->id, 1);
    EXPECT_EQ(catalogue->Ramps.front()->id, 1);
    const int top = catalogue->levels.back()->id;
    for (const auto& s : catalogue->ParkingSpots) {
        EXPECT_LE(s->playerMinLevel, top) << s->parkingSpotName;
        EXPECT_TRUE(std::is_sorted(s->prices.begin() + 1, s->prices.end()) ||
                    std::count(s->currencies.begin(), s->currencies.end(), CurrencyType::DIAMOND) > 0)
            << s->parkingSpotName << ": dollar upgrades rise level by level";
    }
    for (size_t i = 1; i < catalogue->ParkingSpots.size(); ++i) {
        EXPECT_GE(catalogue->ParkingSpots[i]->playerMinLevel, catalogue->ParkingSpots[i - 1]->playerMinLevel);
    }
    for (size_t i = 1; i < catalogue->Ramps.size(); ++i) {
        EXPECT_GE(catalogue->Ramps[i]->minLevel, catalogue->Ramps[i - 1]->minLevel);
        EXPECT_LE(catalogue->Ramps[i]->minLevel, top);
    }
    // The second spot and ramp come early, paid in money a new player earns.
    EXPECT_EQ(catalogue->ParkingSpots[1]->currencies[0], CurrencyType::DOLLAR);
    EXPECT_LE(catalogue->ParkingSpots[1]->playerMinLevel, 3);
    EXPECT_EQ(catalogue->Ramps[1]->currencies[0], CurrencyType::DOLLAR);
    EXPECT_LE(catalogue->Ramps[1]->minLevel, 3);
}

// Where a player can first get hold of an item: found in a vehicle (third entry on, never
// scrap), pressed (scrap), or made from items that are themselves obtainable.
std::set<int> obtainableItems(const Catalogue& c) {
    std::set<int> got;
    for (size_t i = 2; i < c.WarehouseItem_SOs.size(); ++i) {
        if (c.WarehouseItem_SOs[i]->ID != 1) {
            got.insert(c.WarehouseItem_SOs[i]->ID);
        }
    }
    got.insert(static_cast<int>(WarehouseItemsEnum::ScrapMaterial));
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& it : c.WarehouseItem_SOs) {
            if (got.count(it->ID) || it->manufactureItemsIds.empty()) {
                continue;
            }
            if (std::all_of(it->manufactureItemsIds.begin(), it->manufactureItemsIds.end(),
                            [&](int id) { return got.count(id) != 0; })) {
                got.insert(it->ID);
                grew = true;
            }
        }
    }
    return got;
}

TEST_F(ShippedCatalogue, HoldsEveryItemKindOnceAndEachRealOneCanBeObtained) {
    const auto& items = catalogue->WarehouseItem_SOs;
    ASSERT_EQ(items.size(), size_t(kWarehouseItemKindCount));
    std::set<WarehouseItemsEnum> kinds;
    for (const auto& it : items) {
        kinds.insert(it->warehouseItemKey);
    }
    EXPECT_EQ(kinds.size(), size_t(kWarehouseItemKindCount));
    // "None" only completes the list: first, never found, in no recipe and hidden from lists.
    EXPECT_EQ(items[0]->warehouseItemKey, WarehouseItemsEnum::None);
    EXPECT_EQ(items[1]->warehouseItemKey, WarehouseItemsEnum::ScrapMaterial);
    EXPECT_EQ(items[0]->WarehouseItemCategory, WarehouseItemCategoryEnum::ScrapMaterial);

    const std::set<int> got = obtainableItems(*catalogue);
    for (const auto& it : items) {
        if (it->warehouseItemKey == WarehouseItemsEnum::None) {
            continue;
        }
        EXPECT_TRUE(got.count(it->ID)) << it->ItemName << " cannot be obtained";
        EXPECT_GT(it->MinPrice, 0) << it->ItemName;
        // Buying costs at least MinPrice and selling pays at most 0.9 x MaxPrice: no profit in
        // buying to sell again.
        EXPECT_LE(0.9f * it->MaxPrice, it->MinPrice) << it->ItemName;
        for (int id : it->manufactureItemsIds) {
            EXPECT_NE(id, 0) << it->ItemName;
        }
    }
}

TEST_F(ShippedCatalogue, EveryRecipeCanBeOpenedInTheFactory) {
    // The factory never opens ids 1, 12, 22, 23, 24; its list hides repair materials, scrap and
    // 12, 22, 23, 24, and shows 10 without a selection. A hidden recipe is still reached by
    // tapping it as an ingredient, or from the repair panel for the scan materials.
    const std::set<int> neverOpened = {1, 12, 22, 23, 24};
    const std::set<int> scanMaterials = {4, 5, 6, 9, 11};
    std::set<int> selectable;
    for (const auto& it : catalogue->WarehouseItem_SOs) {
        const bool hiddenCategory = it->WarehouseItemCategory == WarehouseItemCategoryEnum::RepairMaterials ||
                                    it->WarehouseItemCategory == WarehouseItemCategoryEnum::ScrapMaterial;
        if (!hiddenCategory && !neverOpened.count(it->ID) && it->ID != 10) {
            selectable.insert(it->ID);
        }
    }
    std::set<int> reachable = selectable;
    reachable.insert(scanMaterials.begin(), scanMaterials.end());
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& it : catalogue->WarehouseItem_SOs) {
            if (!reachable.count(it->ID)) {
                continue;
            }
            for (int id : it->manufactureItemsIds) {
                if (!neverOpened.count(id) && reachable.insert(id).second) {
                    grew = true;
                }
            }
        }
    }
    int recipes = 0;
    for (const auto& it : catalogue->WarehouseItem_SOs) {
        if (it->manufactureItemsIds.empty()) {
            continue;
        }
        ++recipes;
        EXPECT_FALSE(neverOpened.count(it->ID)) << it->ItemName << " has a recipe the factory never opens";
        EXPECT_TRUE(reachable.count(it->ID)) << it->ItemName << "'s recipe cannot be reached";
        EXPECT_LE(it->manufactureOutput, 150) << it->ItemName << " must fit a level-1 warehouse";
    }
    EXPECT_GE(recipes, 30);
    // The building materials can all be made, so no building waits on luck alone.
    for (WarehouseItemsEnum kind :
         {WarehouseItemsEnum::Nail, WarehouseItemsEnum::Glass, WarehouseItemsEnum::Brick,
          WarehouseItemsEnum::Plastic, WarehouseItemsEnum::Cement}) {
        EXPECT_FALSE(item(kind).manufactureItemsIds.empty()) << WarehouseItemName(kind);
    }
}

TEST_F(ShippedCatalogue, RecipesFormNoCycle) {
    std::map<int, const WarehouseItem_SO*> byId;
    for (const auto& it : catalogue->WarehouseItem_SOs) {
        byId[it->ID] = it.get();
    }
    // Depth-first search with colours: 1 on the path, 2 done.
    std::map<int, int> colour;
    std::function<bool(int)> cyclic = [&](int id) {
        colour[id] = 1;
        for (int next : byId.at(id)->manufactureItemsIds) {
            if (colour[next] == 1 || (colour[next] == 0 && cyclic(next))) {
                return true;
            }
        }
        colour[id] = 2;
        return false;
    };
    for (const auto& [id, it] : byId) {
        if (colour[id] == 0) {
            EXPECT_FALSE(cyclic(id)) << "a recipe cycle runs through " << it->ItemName;
        }
    }
}

TEST_F(ShippedCatalogue, ScannersGetFasterAndCheaperToRunInLearningOrder) {
    ASSERT_GE(catalogue->InstituteUpgrades.size(), 4u);
    for (size_t i = 1; i < catalogue->InstituteUpgrades.size(); ++i) {
        const auto& u = *catalogue->InstituteUpgrades[i];
        const auto& prev = *catalogue->InstituteUpgrades[i - 1];
        EXPECT_LT(u.SecondsToUse, prev.SecondsToUse) << u.UpgradeName;
        EXPECT_LE(u.EnergyToUse, prev.EnergyToUse) << u.UpgradeName;
        EXPECT_GT(u.LearnSeconds, prev.LearnSeconds) << u.UpgradeName;
    }
}

} // namespace
} // namespace rm

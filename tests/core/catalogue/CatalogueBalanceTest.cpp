// The shipped catalogue against what its tuning promises a player: every building's materials
// can be had by play before the building that makes them stands, most trucks at every level
// bring a vehicle the player can take, and no vehicle asks for a spot or a ramp that the yard
// cannot offer by the level it starts arriving at. scripts/simulate measures the same things in
// play; these checks keep a later edit of the authored numbers from undoing them unseen.
#include "buildings/manufacture/ManufactureActions.h"
#include "buildings/solar/SolarPanelsActions.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/production/ProductionSite.h"
#include "support/ShippedCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace rm {
namespace {

using Kind = WarehouseItemsEnum;

constexpr float kStartMoney = 500;
// Below this level a truck brings only vehicles of the company's level; from it on, any.
constexpr int kFirstFullDeliveryLevel = 5;
// The share of the trucks whose vehicle the player must be able to take, at every level.
constexpr double kTakeableShare = 0.7;
// The levels the check walks: past the last building's level with room to spare.
constexpr int kLevelsChecked = 20;

struct Building {
    std::string name;
    std::vector<std::pair<Kind, int>> materials;
};

// The buildings bought with materials, in the order a player meets them. The factory, the solar
// panels and the production buildings take their prices from the game; the repair institute's
// and the showroom's are their fixed prices, written out until their buildings are in the game.
std::vector<Building> Buildings() {
    std::vector<Building> out;
    const auto add = [&out](std::string name, auto materials) {
        Building b{std::move(name), {}};
        for (const auto& m : materials)
            b.materials.emplace_back(m.key, m.quantity);
        out.push_back(std::move(b));
    };
    add("manufacture factory", manufacture::kMaterials);
    out.push_back(
        {"repair institute",
         {{Kind::Cement, 50}, {Kind::Nail, 225}, {Kind::Glass, 175}, {Kind::Brick, 30}, {Kind::Stone, 25}}});
    add("solar panels", solar::kMaterials);
    for (const ProductionSite* site : {&ProductionSite::WaterTower(), &ProductionSite::CementFactory()}) {
        Building b{site->name, {}};
        for (const MaterialNeed& m : site->purchase)
            b.materials.emplace_back(m.item, m.quantity);
        out.push_back(std::move(b));
    }
    out.push_back(
        {"showroom",
         {{Kind::Cement, 80}, {Kind::Nail, 500}, {Kind::Glass, 135}, {Kind::Brick, 80}, {Kind::Stone, 50}}});
    return out;
}

class TunedCatalogue : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { catalogue = &test::ShippedCatalogue(); }
    static void TearDownTestSuite() { catalogue = nullptr; }
    static const WarehouseItem_SO* item(Kind kind) {
        for (const auto& it : catalogue->WarehouseItem_SOs)
            if (it->warehouseItemKey == kind)
                return it.get();
        return nullptr;
    }
    static inline const Catalogue* catalogue = nullptr;
};

// The items a player can get hold of without any production building: found in a vehicle
// (drawn from the third entry of the list on, never scrap), pressed from a body (scrap), bought
// on the market once one is held (everything but what the company makes itself: cement, scrap,
// water), and, once the manufacture factory stands, made from items already obtainable.
std::set<Kind> Obtainable(const Catalogue& c, bool withFactory) {
    std::set<Kind> got = {Kind::ScrapMaterial};
    for (std::size_t i = 2; i < c.WarehouseItem_SOs.size(); ++i)
        if (c.WarehouseItem_SOs[i]->warehouseItemKey != Kind::ScrapMaterial)
            got.insert(c.WarehouseItem_SOs[i]->warehouseItemKey);
    if (!withFactory)
        return got;
    std::map<int, Kind> kindOf;
    for (const auto& it : c.WarehouseItem_SOs)
        kindOf.emplace(it->ID, it->warehouseItemKey);
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& it : c.WarehouseItem_SOs) {
            if (got.count(it->warehouseItemKey) || it->manufactureItemsIds.empty())
                continue;
            const bool all =
                std::all_of(it->manufactureItemsIds.begin(), it->manufactureItemsIds.end(),
                            [&](int id) { return kindOf.count(id) && got.count(kindOf.at(id)); });
            if (all)
                grew = got.insert(it->warehouseItemKey).second || grew;
        }
    }
    return got;
}

// Whether an item can be had in the quantity a building asks, not only once: found again and
// again, bought on the market, or made in the factory.
bool InQuantity(const WarehouseItem_SO& it, bool withFactory) {
    const bool market = it.warehouseItemKey != Kind::Cement && it.warehouseItemKey != Kind::ScrapMaterial &&
                        it.warehouseItemKey != Kind::Water;
    return market || (withFactory && !it.manufactureItemsIds.empty());
}

TEST_F(TunedCatalogue, EveryBuildingsMaterialsCanBeHadBeforeTheBuildingThatMakesThem) {
    // Neither water nor cement may come from their own buildings here: the institute, the
    // panels and the showroom need cement long before a player can buy the cement factory.
    const std::set<Kind> early = Obtainable(*catalogue, false);
    const std::set<Kind> withFactory = Obtainable(*catalogue, true);
    for (const Building& b : Buildings()) {
        const bool factoryStands = b.name != "manufacture factory";
        for (const auto& [kind, quantity] : b.materials) {
            const WarehouseItem_SO* it = item(kind);
            ASSERT_NE(it, nullptr) << b.name << " needs " << WarehouseItemName(kind)
                                   << ", which the catalogue lacks";
            EXPECT_TRUE((factoryStands ? withFactory : early).count(kind))
                << b.name << ": " << WarehouseItemName(kind) << " cannot be obtained";
            EXPECT_TRUE(InQuantity(*it, factoryStands))
                << b.name << ": " << quantity << " " << WarehouseItemName(kind) << " cannot be had by play";
        }
    }
    // The factory's own recipe for cement leaves water out: water comes only from the tower.
    const WarehouseItem_SO* cement = item(Kind::Cement);
    ASSERT_NE(cement, nullptr);
    const WarehouseItem_SO* water = item(Kind::Water);
    ASSERT_NE(water, nullptr);
    EXPECT_FALSE(cement->manufactureItemsIds.empty());
    EXPECT_EQ(std::count(cement->manufactureItemsIds.begin(), cement->manufactureItemsIds.end(), water->ID),
              0);
}

// The highest level a spot or ramp entry reaches by money or diamonds (its price list holds the
// purchase and one price per level above 0).
template <class Prices> int TopLevel(const Prices& prices) {
    return static_cast<int>(prices.size()) - 1;
}

// What a yard a player can have at a level offers: the highest spot and ramp level among the
// entries the level may buy.
struct YardReach {
    int spot = -1;
    int ramp = -1;
};
YardReach Reach(const Catalogue& c, int level) {
    YardReach r;
    for (const auto& s : c.ParkingSpots)
        if (s->playerMinLevel <= level)
            r.spot = std::max(r.spot, TopLevel(s->prices));
    for (const auto& ramp : c.Ramps)
        if (ramp->minLevel <= level)
            r.ramp = std::max(r.ramp, TopLevel(ramp->prices));
    return r;
}

TEST_F(TunedCatalogue, NoVehicleArrivesBeforeTheYardCanTakeIt) {
    for (const auto& v : catalogue->Vehicles) {
        const YardReach r = Reach(*catalogue, v->minPlayerLevel);
        EXPECT_LE(v->minParkingSpotLevel, r.spot)
            << v->name << ": no spot of its level by level " << v->minPlayerLevel;
        EXPECT_LE(v->minRampLevel, r.ramp)
            << v->name << ": no ramp of its level by level " << v->minPlayerLevel;
    }
}

// The money a player surely has at a level: the start and every level's bonus up to it, what
// the game itself hands out, before anything earned.
float Means(const Catalogue& c, int level) {
    float money = kStartMoney;
    for (const auto& l : c.levels)
        if (l->id >= 2 && l->id <= level)
            money += static_cast<float>(l->BonusMoney);
    return money;
}

// The dollars it takes to raise the first spot or ramp (each bought with its first place) to a
// level: the upgrades' prices in dollars up to it; a diamond price counts as out of reach.
template <class Prices, class Currencies>
float DollarsTo(const Prices& prices, const Currencies& currencies, int level) {
    float sum = 0;
    for (int l = 1; l <= level && l < static_cast<int>(prices.size()); ++l) {
        if (currencies[static_cast<std::size_t>(l)] != CurrencyType::DOLLAR)
            return 1e30f;
        sum += static_cast<float>(prices[static_cast<std::size_t>(l)]);
    }
    return sum;
}

TEST_F(TunedCatalogue, MostTrucksAtEveryLevelBringAVehicleThePlayerCanTake) {
    ASSERT_FALSE(catalogue->ParkingSpots.empty());
    ASSERT_FALSE(catalogue->Ramps.empty());
    const ParkingSpot& spot = *catalogue->ParkingSpots.front();
    const Ramp& ramp = *catalogue->Ramps.front();
    const auto& vs = catalogue->Vehicles;
    for (int level = 1; level <= std::min<int>(kLevelsChecked, static_cast<int>(catalogue->levels.size()));
         ++level) {
        const float money = Means(*catalogue, level);
        // Which vehicles a truck may bring: below the full-delivery level, up to the first one
        // of a higher level (one place before it) or the first one the money would not cover
        // (no fewer than five); from that level on, every one.
        std::size_t bound = vs.size();
        if (level < kFirstFullDeliveryLevel) {
            bound = 5;
            for (std::size_t i = 0; i < vs.size(); ++i) {
                if (vs[i]->minPlayerLevel > level) {
                    bound = i == 0 ? 0 : i - 1;
                    break;
                }
                if (vs[i]->maxPrice * 0.8f > money) {
                    bound = std::max<std::size_t>(i, 5);
                    break;
                }
            }
            bound = std::max<std::size_t>(std::min(bound, vs.size()), 1);
        }
        // A vehicle the player can take: its average price in hand, and the first spot and ramp
        // raised to its levels with what is left.
        int takeable = 0;
        for (std::size_t i = 0; i < bound; ++i) {
            const Vehicle& v = *vs[i];
            const float price = (v.minPrice + v.maxPrice * 0.8f) / 2;
            const float yard = DollarsTo(spot.prices, spot.currencies, v.minParkingSpotLevel) +
                               DollarsTo(ramp.prices, ramp.currencies, v.minRampLevel);
            takeable += price + yard <= money ? 1 : 0;
        }
        EXPECT_GE(static_cast<double>(takeable), kTakeableShare * static_cast<double>(bound))
            << "level " << level << ": " << takeable << " of " << bound << " vehicles within reach of $"
            << money;
    }
}

} // namespace
} // namespace rm

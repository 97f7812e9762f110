// Loading the authored catalogue: a good folder gives the lists with derived sprite names and
// the authored defaults; each broken fixture stops the load with one error naming the file,
// the entry and the problem.
#include "core/catalogue/CatalogueLoader.h"

#include "core/catalogue/CatalogueError.h"
#include "core/catalogue/ItemIndex.h"
#include "core/model/Car.h"
#include "support/TestSupport.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace rm {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kFixtures = fs::path(RUSTMERE_TESTS_DIR) / "fixtures" / "catalogue";

// A copy of the valid fixture in a fresh folder, so a case can break one file of it.
struct CatalogueCopy {
    test::TempDir dir;
    CatalogueCopy() {
        for (const auto& e : fs::directory_iterator(kFixtures / "valid")) {
            fs::copy_file(e.path(), dir / e.path().filename().string());
        }
    }
};

TEST(CatalogueLoader, LoadsEntriesInOrderWithDerivedPicturesAndDefaults) {
    const Catalogue c = CatalogueLoader::Load(kFixtures / "valid");
    ASSERT_EQ(c.Vehicles.size(), 5u);
    const Vehicle& scooter = *c.Vehicles[0];
    EXPECT_EQ(scooter.name, "Scooter");
    EXPECT_EQ(scooter.damaged, "vehicle_scooter@damaged");
    EXPECT_EQ(scooter.damaged_battery, "vehicle_scooter@damaged_battery");
    EXPECT_EQ(scooter.damaged_oil, "vehicle_scooter@damaged_oil");
    EXPECT_EQ(scooter.damaged_body, "vehicle_scooter@damaged_body");
    EXPECT_EQ(scooter.repaired, "vehicle_scooter@repaired");
    EXPECT_EQ(scooter.minParkingSpotLevel, 0);

    // Fields left out take the defaults an entry gets when first authored.
    const Vehicle& moped = *c.Vehicles[1];
    EXPECT_EQ(moped.minPlayerLevel, 1);
    EXPECT_EQ(moped.minParkingSpotLevel, 1);
    EXPECT_EQ(moped.minRampLevel, 1);
    EXPECT_EQ(moped.PressOutput, 1);
    EXPECT_EQ(moped.PressDurationSeconds, 85);
    EXPECT_EQ(moped.costFinishEngine, 3);
    EXPECT_EQ(moped.costFinishOil, 3);
    EXPECT_EQ(moped.SecondsToSell, 360);
    EXPECT_FLOAT_EQ(moped.engine.maxPrice, 160);
    EXPECT_EQ(c.levels[0]->EnergyIncrement, 5);
    EXPECT_EQ(c.levels[0]->SecondsForSaleVehicleParts, 5);
    EXPECT_EQ(c.levels[2]->EnergyIncrement, 6);

    ASSERT_EQ(c.ParkingSpots.size(), 2u);
    EXPECT_EQ(c.ParkingSpots[1]->currencies[0], CurrencyType::DIAMOND);
    EXPECT_EQ(c.ParkingSpots[1]->prices[3], 30);
    EXPECT_EQ(c.ParkingSpots[1]->GetPlayerMinLevel(), 2);
    EXPECT_EQ(c.Ramps[1]->minLevel, 3);

    const WarehouseItem_SO& nail = *c.WarehouseItem_SOs[9];
    EXPECT_EQ(nail.warehouseItemKey, WarehouseItemsEnum::Nail);
    EXPECT_EQ(nail.ItemSprite, "item_nail");
    EXPECT_EQ(nail.WarehouseItemCategory, WarehouseItemCategoryEnum::Consumables);
    EXPECT_EQ(nail.manufactureItemsIds, std::vector<int>{1});
    EXPECT_EQ(nail.manufactureItemsQtys, std::vector<int>{2});
    EXPECT_EQ(nail.manufactureOutput, 25);
    EXPECT_EQ(c.WarehouseItem_SOs[0]->ItemSprite, "item_scrapmaterial");
    const WarehouseItem_SO& stone = *c.WarehouseItem_SOs[2];
    EXPECT_EQ(stone.energyForManufacture, 10);
    EXPECT_EQ(stone.priceForManufacture, 100);
    EXPECT_TRUE(stone.manufactureItemsIds.empty());

    EXPECT_EQ(c.InstituteUpgrades[0]->ItemSprite, "scanner_1");
    EXPECT_EQ(c.defaultVehicleParts.fluid, "part_fluid");
}

struct BrokenCase {
    const char* fixture; // broken/<target stem>__<case>.json; nullptr: the target is missing
    const char* target;
    const char* entry; // expected in the message; "" when the file as a whole is at fault
    const char* problem;
};

class BrokenCatalogue : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCatalogue, StopsWithOneErrorNamingFileAndEntry) {
    const BrokenCase& bc = GetParam();
    CatalogueCopy copy;
    const fs::path target = copy.dir / bc.target;
    fs::remove(target);
    if (bc.fixture) {
        fs::copy_file(kFixtures / "broken" / bc.fixture, target);
    }
    try {
        CatalogueLoader::Load(copy.dir.path());
        FAIL() << "loaded a broken catalogue";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(e.file(), target.string());
        EXPECT_THAT(e.entry(), HasSubstr(bc.entry));
        if (*bc.entry == '\0') {
            EXPECT_EQ(e.entry(), "");
        }
        EXPECT_THAT(e.problem(), HasSubstr(bc.problem));
        EXPECT_THAT(std::string(e.what()), HasSubstr(target.string()));
    }
}

const BrokenCase kBroken[] = {
    {"vehicles__bad_json.json", "vehicles.json", "", "is not valid JSON: parse error at line 8"},
    {"levels__root_not_object.json", "levels.json", "", "must be a JSON object holding the array \"levels\""},
    {nullptr, "scanners.json", "", "cannot be opened"},
    {"vehicles__missing_field.json", "vehicles.json", "vehicle 2 \"Moped\"", "missing field \"maxPrice\""},
    {"vehicles__unknown_field.json", "vehicles.json", "vehicle 3 \"Dirt Bike\"",
     "unknown field \"minRampLevle\""},
    {"vehicles__wrong_type.json", "vehicles.json", "vehicle 1 \"Scooter\"",
     "\"SecondsToDetach\" must be a whole number"},
    {"vehicles__fractional_integer.json", "vehicles.json", "vehicle 1",
     "\"EnergyToDetach\" must be a whole number"},
    {"vehicles__duplicate_id.json", "vehicles.json", "vehicle 2 \"Cruiser\"", "duplicate vehicle id 2"},
    {"vehicles__out_of_price_order.json", "vehicles.json", "vehicle 4 \"Cruiser\"", "out of delivery order"},
    {"vehicles__out_of_level_order.json", "vehicles.json", "vehicle 5", "\"minPlayerLevel\" 1 is below"},
    {"vehicles__too_few.json", "vehicles.json", "", "holds 4 vehicles"},
    {"vehicles__inverted_price_range.json", "vehicles.json", "vehicle 1", "is no range"},
    {"vehicles__spot_level_too_high.json", "vehicles.json", "vehicle 5",
     "\"minParkingSpotLevel\" must be 0 to 3"},
    {"vehicles__bad_sprite_key.json", "vehicles.json", "vehicle 3", "sprite key"},
    {"levels__gap.json", "levels.json", "level 4", "expected id 3"},
    {"levels__points_not_rising.json", "levels.json", "level 3", "\"MinPoints\" 40 must be above"},
    {"levels__first_not_zero.json", "levels.json", "level 1", "must start at 0 points"},
    {"parking_spots__three_prices.json", "parking_spots.json", "parking spot 2 \"Spot 2\"",
     "must have 4 entries"},
    {"parking_spots__no_spot_one.json", "parking_spots.json", "", "has no parking spot 1"},
    {"parking_spots__unreachable.json", "parking_spots.json", "parking spot 2",
     "no level the company can reach"},
    {"ramps__five_currencies.json", "ramps.json", "ramp 1 \"Ramp 1\"", "\"currencies\" must have 4 entries"},
    {"ramps__bad_currency.json", "ramps.json", "ramp 2", "\"DOLLAR\" or \"DIAMOND\", not \"EURO\""},
    {"items__unknown_ingredient.json", "items.json", "item 33 \"Nail\" recipe ingredient #2",
     "recipe names unknown item \"Unobtainium\""},
    {"items__absent_ingredient.json", "items.json", "item 33 \"Nail\"",
     "recipe names unknown item 14 (Drill)"},
    {"items__id_not_kind.json", "items.json", "item 30 \"Stone\"",
     "must equal the number of its kind Stone (3)"},
    {"items__duplicate_id.json", "items.json", "item 3 \"Stone\"", "duplicate item ID 3"},
    {"items__missing_cement.json", "items.json", "", "has no item of kind Cement"},
    {"items__bad_key.json", "items.json", "item 3 \"Stone\"", "names no item kind: \"Rock\""},
    {"scanners__no_buy_price.json", "scanners.json", "scanner 1 \"Basic Scanner\"",
     "\"BuyPrices\" must hold"},
};

std::string caseName(const ::testing::TestParamInfo<BrokenCase>& info) {
    std::string name = info.param.fixture ? info.param.fixture : std::string("missing_") + info.param.target;
    for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BrokenCatalogue, ::testing::ValuesIn(kBroken), caseName);

TEST(ItemIndex, KeepsTheFirstOfTwoEntriesWithTheSameId) {
    auto first = std::make_shared<WarehouseItem_SO>();
    first->ID = 7;
    first->ItemName = "first";
    auto second = std::make_shared<WarehouseItem_SO>(*first);
    second->ItemName = "second";
    auto other = std::make_shared<WarehouseItem_SO>();
    other->ID = 8;
    const WarehouseItemIndex index = ItemIndex::Build({first, second, nullptr, other});
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index.at(7)->ItemName, "first");
    EXPECT_EQ(index.at(8), other);
}

} // namespace
} // namespace rm

// The press's two tracks at their boundary levels: storage capacity, speed bonus, the job
// length it gives, and what the next step of each track costs.
#include "core/model/VehiclePressModel.h"
#include "core/press/PressUpgradeCost.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

using namespace rm;

namespace {

VehiclePressModel Press(int storageLevel, int pressSpeed) {
    VehiclePressModel m;
    m.StorageLevel = storageLevel;
    m.PressSpeed = pressSpeed;
    return m;
}

struct CapacityCase {
    int level;
    int capacity;
};

class PressCapacity : public ::testing::TestWithParam<CapacityCase> {};

TEST_P(PressCapacity, FollowsTheStockTableThenSixPerLevel) {
    EXPECT_EQ(Press(GetParam().level, 1).GetStorageLimit(), GetParam().capacity);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PressCapacity,
                         ::testing::Values(CapacityCase{1, 6}, CapacityCase{2, 12}, CapacityCase{10, 60},
                                           CapacityCase{13, 78}, CapacityCase{14, 84},
                                           // Past the stock table the six-per-level rule runs
                                           // from 15 on, so 15 holds as much as 14 and 17
                                           // meets the rule of the price table's end at 18.
                                           CapacityCase{15, 84}, CapacityCase{16, 90}, CapacityCase{17, 96},
                                           // From the length of the price table on: (L - 15) x 6 + 84.
                                           CapacityCase{18, 102}, CapacityCase{19, 108},
                                           CapacityCase{30, 174}),
                         [](const auto& i) { return test::CaseName("Level", i.param.level); });

TEST(PressCapacityBeyondTables, NeverShrinksBetweenTheTablesAndTheRule) {
    // Levels 15 to 17 lie past the stock table but before the rule starts: an upgrade there
    // must never lower the capacity.
    for (int level = 1; level < 25; ++level)
        EXPECT_LE(Press(level, 1).GetStorageLimit(), Press(level + 1, 1).GetStorageLimit()) << level;
}

struct SpeedCase {
    int pressSpeed;
    int percent;
};

class PressSpeedBonus : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(PressSpeedBonus, ReadsOneLevelBelowAndStopsAtSixty) {
    EXPECT_EQ(Press(1, GetParam().pressSpeed).GetCurrentPressSpeed(), GetParam().percent);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, PressSpeedBonus,
                         ::testing::Values(SpeedCase{1, 0}, SpeedCase{2, 10}, SpeedCase{3, 15},
                                           SpeedCase{11, 52}, SpeedCase{14, 58}, SpeedCase{15, 60},
                                           SpeedCase{16, 60}, SpeedCase{40, 60}),
                         [](const auto& i) { return test::CaseName("Speed", i.param.pressSpeed); });

struct LengthCase {
    int catalogueSeconds;
    int pressSpeed;
    int jobSeconds;
};

class PressJobLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(PressJobLength, TakesTheBonusRoundedDownOffTheCatalogueTime) {
    const LengthCase c = GetParam();
    EXPECT_EQ(Press(1, c.pressSpeed).GetJobSeconds(c.catalogueSeconds), c.jobSeconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, PressJobLength,
                         ::testing::Values(LengthCase{600, 1, 600}, LengthCase{600, 2, 540},
                                           LengthCase{600, 15, 240}, LengthCase{7, 3, 6},
                                           // 99 x 52 / 100 = 51.48: the bonus is rounded down.
                                           LengthCase{99, 11, 48}, LengthCase{0, 15, 0}),
                         [](const auto& i) {
                             return test::CaseName("Seconds", i.param.catalogueSeconds, "Speed",
                                                   i.param.pressSpeed);
                         });

struct CostCase {
    int level;
    int price;
    CurrencyType currency;
};

class StorageUpgradeCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(StorageUpgradeCost, ComesFromThePriceAndCurrencyTables) {
    const PressUpgradeCost cost = PressUpgradeCost::Storage(Press(GetParam().level, 1));
    EXPECT_EQ(cost.price, GetParam().price);
    EXPECT_EQ(cost.currency, GetParam().currency);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, StorageUpgradeCost,
                         ::testing::Values(CostCase{1, 1000, CurrencyType::DOLLAR},
                                           CostCase{10, 1000000, CurrencyType::DOLLAR},
                                           CostCase{11, 2000000, CurrencyType::DIAMOND},
                                           CostCase{13, 4000000, CurrencyType::DIAMOND},
                                           // Past the currency table the last entries' diamonds carry on.
                                           CostCase{14, 5000000, CurrencyType::DIAMOND},
                                           CostCase{17, 8000000, CurrencyType::DIAMOND},
                                           CostCase{18, 8000000, CurrencyType::DIAMOND},
                                           CostCase{50, 8000000, CurrencyType::DIAMOND}),
                         [](const auto& i) { return test::CaseName("Level", i.param.level); });

class SpeedUpgradeCost : public ::testing::TestWithParam<CostCase> {};

TEST_P(SpeedUpgradeCost, IsAlwaysDollarsCappedAtTheLastPrice) {
    const PressUpgradeCost cost = PressUpgradeCost::Speed(Press(1, GetParam().level));
    EXPECT_EQ(cost.price, GetParam().price);
    EXPECT_EQ(cost.currency, CurrencyType::DOLLAR);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SpeedUpgradeCost,
                         ::testing::Values(CostCase{1, 1000, CurrencyType::DOLLAR},
                                           CostCase{2, 2500, CurrencyType::DOLLAR},
                                           CostCase{14, 3000000, CurrencyType::DOLLAR},
                                           CostCase{15, 4000000, CurrencyType::DOLLAR},
                                           CostCase{16, 4000000, CurrencyType::DOLLAR},
                                           CostCase{99, 4000000, CurrencyType::DOLLAR}),
                         [](const auto& i) { return test::CaseName("Level", i.param.level); });

} // namespace

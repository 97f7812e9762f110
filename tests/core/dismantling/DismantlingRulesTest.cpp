// The pure dismantling rules: part durations and values with their shares, the damage draw,
// the level points for collecting, and which parts the time away finishes.
#include "core/dismantling/DismantlingRules.h"

#include "ScriptedRandom.h"
#include "core/model/Car.h"
#include "core/model/VehicleModel.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <memory>
#include <numeric>

using namespace rm;
using namespace rm::test;

namespace {

Car MakeCar(int secondsToDetach) {
    Car car;
    car.id = 7;
    car.SecondsToDetach = secondsToDetach;
    return car;
}

struct DurationCase {
    int secondsToDetach;
    std::array<int, 7> expected; // engine .. body
    int total;
};

class PartDurations : public ::testing::TestWithParam<DurationCase> {};

TEST_P(PartDurations, AreTheSharesOfTheVehicleTimeTruncated) {
    const auto& c = GetParam();
    const Car car = MakeCar(c.secondsToDetach);
    std::array<int, 7> got{};
    for (int type : DismantlingRules::DetachOrder)
        got[static_cast<std::size_t>(type - 1)] = DismantlingRules::DurationSeconds(car, type);
    EXPECT_EQ(got, c.expected);
    // The shares add up to more than 1, so the parts together take longer than the vehicle.
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), c.total);
    EXPECT_EQ(DismantlingRules::TotalDurationSeconds(car), c.total);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PartDurations,
                         ::testing::Values(DurationCase{1000, {480, 115, 54, 115, 125, 106, 218}, 1213},
                                           DurationCase{600, {288, 69, 32, 69, 75, 63, 130}, 726},
                                           DurationCase{120, {57, 13, 6, 13, 15, 12, 26}, 142},
                                           DurationCase{0, {0, 0, 0, 0, 0, 0, 0}, 0}),
                         [](const auto& i) { return test::CaseName("Seconds", i.param.secondsToDetach); });

TEST(PartShares, BrakesAreWorthTheirOwnShareButTakeTheBatterysTime) {
    EXPECT_FLOAT_EQ(DismantlingRules::ValueShare(Vehicle::BRAKES_ID), 0.125f);
    EXPECT_FLOAT_EQ(DismantlingRules::DurationShare(Vehicle::BRAKES_ID), 0.115f);
    float values = 0, durations = 0;
    for (int type : DismantlingRules::DetachOrder) {
        values += DismantlingRules::ValueShare(type);
        durations += DismantlingRules::DurationShare(type);
        if (type != Vehicle::BRAKES_ID) {
            EXPECT_FLOAT_EQ(DismantlingRules::ValueShare(type), DismantlingRules::DurationShare(type))
                << type;
        }
    }
    EXPECT_NEAR(values, 1.223f, 1e-5f);
    EXPECT_NEAR(durations, 1.213f, 1e-5f);
}

struct ValueCase {
    int type;
    float buyPrice;
    float damage;
    float expected;
};

class PartValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PartValues, AreDamageTimesTheShareOfTheBuyPrice) {
    const auto& c = GetParam();
    EXPECT_NEAR(DismantlingRules::PartValue(c.buyPrice, c.damage, c.type), c.expected, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Parts, PartValues,
                         ::testing::Values(ValueCase{Vehicle::ENGINE_ID, 1000, 0.5f, 240},
                                           ValueCase{Vehicle::BRAKES_ID, 1000, 1.f, 125},
                                           ValueCase{Vehicle::BODY_ID, 1000, 0.2f, 43.6f},
                                           ValueCase{Vehicle::RIMS_ID, 500, 0.81f, 21.87f},
                                           ValueCase{8, 1000, 0.5f, 0}),
                         [](const auto& i) {
                             return test::CaseName("Part", i.param.type, "Price", i.param.buyPrice, "Damage",
                                                   i.param.damage);
                         });

TEST(PlanParts, DrawsEveryDamageInOrderThenValuesAndDurations) {
    const Car car = MakeCar(1000);
    ScriptedRandom random({0.5f, 0.2f, 0.81f, 0.3f, 0.4f, 0.6f, 0.7f}, {});
    const auto plans = DismantlingRules::PlanParts(car, 1000, {1, 2, 3, 4, 5, 6, 7}, random);

    ASSERT_EQ(plans.size(), 7u);
    ASSERT_EQ(random.floatRanges.size(), 7u);
    for (const auto& r : random.floatRanges) {
        EXPECT_FLOAT_EQ(r.first, 0.2f);
        EXPECT_FLOAT_EQ(r.second, 0.81f);
    }
    const std::array<int, 7> seconds{480, 115, 54, 115, 125, 106, 218};
    const std::array<float, 7> damage{0.5f, 0.2f, 0.81f, 0.3f, 0.4f, 0.6f, 0.7f};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(plans[i].UnitPartTypeId, static_cast<int>(i) + 1);
        EXPECT_FLOAT_EQ(plans[i].DamagePercent, damage[i]);
        EXPECT_EQ(plans[i].SecondsToDetach, seconds[i]);
        EXPECT_FLOAT_EQ(plans[i].UnitPartPrice,
                        DismantlingRules::PartValue(1000, damage[i], plans[i].UnitPartTypeId));
    }
    EXPECT_FLOAT_EQ(plans[0].UnitPartPrice, 240);
}

TEST(PlanParts, MakesOnlyTheTypesAskedFor) {
    const Car car = MakeCar(1000);
    ScriptedRandom random({0.5f, 0.25f}, {});
    const auto plans = DismantlingRules::PlanParts(car, 800, {3, 7}, random);
    ASSERT_EQ(plans.size(), 2u);
    EXPECT_EQ(plans[0].UnitPartTypeId, 3);
    EXPECT_EQ(plans[0].SecondsToDetach, 54);
    EXPECT_EQ(plans[1].UnitPartTypeId, 7);
    EXPECT_FLOAT_EQ(plans[1].DamagePercent, 0.25f);
    EXPECT_EQ(random.floatsLeft(), 0u);
}

struct PointsCase {
    int type;
    int level;
    int points;
};

class CollectPoints : public ::testing::TestWithParam<PointsCase> {};

TEST_P(CollectPoints, FollowThePartAndTheCompanyLevel) {
    const auto& c = GetParam();
    EXPECT_EQ(DismantlingRules::CollectLevelPoints(c.type, c.level), c.points);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CollectPoints,
    ::testing::Values(PointsCase{Vehicle::BATTERY_ID, 10, 1}, PointsCase{Vehicle::BATTERY_ID, 11, 5},
                      PointsCase{Vehicle::ENGINE_ID, 1, 5}, PointsCase{Vehicle::ENGINE_ID, 10, 5},
                      PointsCase{Vehicle::ENGINE_ID, 11, 9}, PointsCase{Vehicle::BODY_ID, 10, 3},
                      PointsCase{Vehicle::BODY_ID, 11, 9}, PointsCase{Vehicle::RIMS_ID, 1, 1},
                      PointsCase{Vehicle::BRAKES_ID, 25, 5}, PointsCase{Vehicle::WINDOWS_ID, 11, 5},
                      PointsCase{Vehicle::FLUID_ID, 10, 1}, PointsCase{8, 11, 0}, PointsCase{0, 1, 0}),
    [](const auto& i) { return test::CaseName("Part", i.param.type, "Level", i.param.level); });

// ---- Time away --------------------------------------------------------------------------------

// A vehicle with these stored seconds (engine .. body); -1 leaves the part out.
VehicleModel Stored(std::array<int, 7> seconds, std::array<int, 7> collected = {}) {
    VehicleModel vm;
    vm._id = 4;
    for (int type : DismantlingRules::DetachOrder) {
        const auto i = static_cast<std::size_t>(type - 1);
        if (seconds[i] < 0)
            continue;
        auto part = std::make_shared<UnitPartModel>();
        part->UnitPartTypeId = type;
        part->UID = 4;
        part->SecondsToDetach = seconds[i];
        part->Collected = collected[i];
        vm.AttachPart(part);
    }
    return vm;
}

struct AwayCase {
    const char* name;
    std::array<int, 7> seconds;
    std::array<int, 7> collected;
    double away;
    std::vector<int> finished;
};

class TimeAway : public ::testing::TestWithParam<AwayCase> {};

TEST_P(TimeAway, FinishesWholePartsWhoseRunningSumIsStrictlyBelowTheTimeAway) {
    const auto& c = GetParam();
    const VehicleModel vm = Stored(c.seconds, c.collected);
    EXPECT_EQ(DismantlingRules::PartsFinishedWhileAway(vm, c.away), c.finished);
}

const std::array<int, 7> k1000{480, 115, 54, 115, 125, 106, 218};

INSTANTIATE_TEST_SUITE_P(
    Cases, TimeAway,
    ::testing::Values(
        // 480 and 595 lie below 600, 649 does not.
        AwayCase{"SixHundredSeconds", k1000, {}, 600, {1, 2}},
        AwayCase{"LessThanTheEngine", k1000, {}, 479, {}},
        AwayCase{"ThresholdEqualIsNotFinished", k1000, {}, 480, {}},
        AwayCase{"JustAboveTheThreshold", k1000, {}, 480.5, {1}},
        AwayCase{"EverythingAfterAYear", k1000, {}, 365.0 * 86400, {1, 2, 3, 4, 5, 6, 7}},
        AwayCase{"ExactlyTheWholeVehicle", k1000, {}, 1213, {1, 2, 3, 4, 5, 6}},
        AwayCase{"HundredSeconds", {30, 40, 20, 500, 500, 500, 500}, {}, 100, {1, 2, 3}},
        AwayCase{"HundredSecondsShortBrakes", {30, 40, 20, 9, 500, 500, 500}, {}, 100, {1, 2, 3, 4}},
        AwayCase{"HundredSecondsBrakesOnTheThreshold", {30, 40, 20, 10, 500, 500, 500}, {}, 100, {1, 2, 3}},
        // A part finished before adds nothing to the sum of the later ones.
        AwayCase{"FinishedBeforeAddsNothing", {0, 0, 54, 115, 125, 106, 218}, {}, 60, {3}},
        AwayCase{"FinishedBeforeIsNotFinishedAgain", {0, 0, 0, 0, 0, 0, 0}, {}, 5000, {}},
        // A collected part keeps its seconds in the sum but is never finished again.
        AwayCase{
            "CollectedIsNeverFinished", {30, 40, 20, 500, 500, 500, 500}, {1, 0, 0, 0, 0, 0, 0}, 100, {2, 3}},
        AwayCase{"ClockSetBack", k1000, {}, -50, {}},
        // Without the rims the order of what follows is unknown: the credit stops there.
        AwayCase{"MissingPartEndsTheCredit", {30, 40, -1, 5, 5, 5, 5}, {}, 1000, {1, 2}},
        AwayCase{"NoPartsAtAll", {-1, -1, -1, -1, -1, -1, -1}, {}, 1000, {}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST(TimeAway, StoredSecondsNearTheLimitDoNotWrapIntoAFinish) {
    const int big = 2'000'000'000;
    const VehicleModel vm = Stored({big, big, 10, 10, 10, 10, 10});
    // 4e9 would wrap to a negative sum in 32 bits and finish the rims at once.
    EXPECT_EQ(DismantlingRules::PartsFinishedWhileAway(vm, 3e9), (std::vector<int>{1}));
}

TEST(MissingParts, ListsTheTypesWithoutARecordInOrder) {
    EXPECT_EQ(DismantlingRules::MissingParts(Stored({1, -1, 1, -1, 1, 1, -1})), (std::vector<int>{2, 4, 7}));
    EXPECT_TRUE(DismantlingRules::MissingParts(Stored(k1000)).empty());
    EXPECT_EQ(DismantlingRules::MissingParts(VehicleModel{}).size(), 7u);
}

} // namespace

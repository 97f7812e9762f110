// Time stamps on the wall clock, duration texts at their boundaries, part durations and the
// debug switch.
#include "core/Utils.h"

#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "engine/time/WallClock.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace rm {
namespace {

struct Duration {
    int seconds;
    const char* text;
};

class FormatSeconds : public ::testing::TestWithParam<Duration> {};

TEST_P(FormatSeconds, PicksTheFormOfItsRange) {
    EXPECT_EQ(Utils::FormatSeconds(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, FormatSeconds,
                         ::testing::Values(Duration{-5, "-5s"}, Duration{0, "0s"}, Duration{60, "60s"},
                                           Duration{61, "1m:1s"}, Duration{125, "2m:5s"},
                                           Duration{3599, "59m:59s"}, Duration{3600, "01h:00m:00s"},
                                           Duration{86399, "23h:59m:59s"}, Duration{86400, "01d:00h:00m:00s"},
                                           Duration{90061, "01d:01h:01m:01s"},
                                           Duration{100 * 86400 + 5, "100d:00h:00m:05s"}),
                         [](const auto& i) { return test::CaseName("Seconds", i.param.seconds); });

TEST(GetNow, FormatsTheWallClockZeroPadded) {
    WallClock::simulate({2024, 3, 5, 7, 8, 9});
    EXPECT_EQ(Utils::GetNow(), "2024/03/05 07:08:09");
    WallClock::advance(3600 * 17 + 51 * 60 + 51);
    EXPECT_EQ(Utils::GetNow(), "2024/03/06 01:00:00");
    WallClock::useRealClock();
    EXPECT_TRUE(WallClock::parse(Utils::GetNow()).has_value());
}

TEST(DebugMessage, ReachesTheLogOnlyWhileDebugModeIsOn) {
    ASSERT_TRUE(Utils::debugMode) << "on from the start";
    test::LogCapture log;
    Utils::DebugMessage("Saveing onDestroy");
    EXPECT_EQ(log.count("Saveing onDestroy"), 1u);
    Utils::debugMode = false;
    Utils::DebugMessage("quiet please");
    Utils::debugMode = true;
    EXPECT_FALSE(log.contains("quiet please"));
}

struct PartTimes {
    int total;
    int engine, battery, rims, brakes, windows, fluid, body;
};

class PartDurations : public ::testing::TestWithParam<PartTimes> {};

TEST_P(PartDurations, ShareTheVehicleTimeWithTheBrakesOnTheBatteryShare) {
    const PartTimes& t = GetParam();
    Vehicle v;
    v.SecondsToDetach = t.total;
    EXPECT_EQ(Utils::GetEngineSecondsToDetach(v), t.engine);
    EXPECT_EQ(Utils::GetBatterySecondsToDetach(v), t.battery);
    EXPECT_EQ(Utils::GetRimsSecondsToDetach(v), t.rims);
    EXPECT_EQ(Utils::GetBrakesSecondsToDetach(v), t.brakes);
    EXPECT_EQ(Utils::GetWindowsSecondsToDetach(v), t.windows);
    EXPECT_EQ(Utils::GetFluidSecondsToDetach(v), t.fluid);
    EXPECT_EQ(Utils::GetBodySecondsToDetach(v), t.body);

    VehicleModel bought;
    bought.vehicle = std::make_shared<Vehicle>(v);
    EXPECT_EQ(Utils::GetEngineSecondsToDetach(bought), t.engine);
    EXPECT_EQ(Utils::GetBatterySecondsToDetach(bought), t.battery);
    EXPECT_EQ(Utils::GetRimsSecondsToDetach(bought), t.rims);
    EXPECT_EQ(Utils::GetBrakesSecondsToDetach(bought), t.brakes);
    EXPECT_EQ(Utils::GetWindowsSecondsToDetach(bought), t.windows);
    EXPECT_EQ(Utils::GetFluidSecondsToDetach(bought), t.fluid);
    EXPECT_EQ(Utils::GetBodySecondsToDetach(bought), t.body);
}

TEST(PartDurations, AreZeroForAVehicleWithoutCatalogueEntry) {
    test::LogCapture log;
    VehicleModel orphan;
    orphan._id = 12;
    EXPECT_EQ(Utils::GetEngineSecondsToDetach(orphan), 0);
    EXPECT_TRUE(log.contains("Vehicle 12 has no catalogue entry"));
}

INSTANTIATE_TEST_SUITE_P(Vehicles, PartDurations,
                         ::testing::Values(PartTimes{1000, 480, 115, 54, 115, 125, 106, 218},
                                           PartTimes{600, 288, 69, 32, 69, 75, 63, 130},
                                           PartTimes{0, 0, 0, 0, 0, 0, 0, 0}),
                         [](const auto& i) { return test::CaseName("Total", i.param.total); });

} // namespace
} // namespace rm

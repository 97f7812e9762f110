// The production run's rules: the stepper's bounds by level, the run's length and price by
// manager, and the paid cut of the time left.
#include "core/production/ProductionRules.h"

#include "core/production/ProductionRun.h"

#include <gtest/gtest.h>
#include <string>

using namespace rm;
using namespace rm::production;

namespace {

struct StepCase {
    int level;
    int from;
    int sign;
    int expected;
};

class Stepper : public ::testing::TestWithParam<StepCase> {};

TEST_P(Stepper, StaysWithinOneAndTheLevelsLargestRun) {
    const StepCase& c = GetParam();
    ProductionRun run;
    run.Level = c.level;
    const int got = c.sign > 0 ? StepUp(c.from, run.GetStockLimit()) : StepDown(c.from);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Bounds, Stepper,
                         ::testing::Values(StepCase{1, 99, +1, 100}, StepCase{1, 100, +1, 100},
                                           StepCase{12, 999, +1, 1000}, StepCase{12, 1000, +1, 1000},
                                           StepCase{1, 1, -1, 1}, StepCase{12, 2, -1, 1},
                                           // No run is possible at a level outside the table.
                                           StepCase{0, 1, +1, 1}, StepCase{13, 1, +1, 1}));

TEST(RunTime, ManagersHoursPerUnitMakeTheLabel) {
    struct {
        int manager, amount;
        const char* label;
    } cases[] = {{1, 10, "1d 16h"}, {3, 30, "1d 6h"}, {2, 1, "0d 2h"}, {0, 5, "0d 5h"}};
    for (const auto& c : cases)
        EXPECT_EQ(RunTimeText(RunHours(c.manager, c.amount)), c.label) << c.manager << " x " << c.amount;
    EXPECT_EQ(RunSeconds(1, 10), 40 * 3600);
}

TEST(RunCost, PricePerUnitInTheManagersCurrency) {
    const ActionCost diamonds = RunCost(3, 10);
    EXPECT_EQ(diamonds.diamonds, 50);
    EXPECT_EQ(diamonds.money, 0.f);
    const ActionCost dollars = RunCost(2, 10);
    EXPECT_EQ(dollars.money, 27500.f);
    EXPECT_EQ(dollars.diamonds, 0);
    EXPECT_EQ(RunCost(1, 10).money, 25000.f);
    // No manager, no run: nothing is priced.
    EXPECT_EQ(RunCost(0, 10).money, 0.f);
    EXPECT_EQ(RunCost(4, 10).diamonds, 0);
}

TEST(TimeCut, TakesATenthRoundedDownAboveFiveMinutes) {
    EXPECT_EQ(CutSeconds(1000), 900);
    EXPECT_EQ(CutSeconds(301), 270);
    EXPECT_TRUE(CutOffered(301));
    EXPECT_FALSE(CutOffered(300));
    EXPECT_EQ(CutSeconds(300), 300);
    EXPECT_EQ(CutSeconds(0), 0);
    // The longest run there is (1000 units at 4 h) does not overflow on the way.
    EXPECT_EQ(CutSeconds(RunSeconds(1, 1000)), 12960000);
}

} // namespace

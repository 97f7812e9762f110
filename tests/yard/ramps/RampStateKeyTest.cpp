// The driver's "ramps" key on the real game: one entry per ramp in scene order, following a
// vehicle's dismantling second by second, so scripts can check progress.
#include "core/DataManager.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "game/GameFixture.h"
#include "yard/ramps/RampController.h"

#include <gtest/gtest.h>

namespace rm::test {
namespace {

class RampStateKeyTest : public GameFixture {};

TEST_F(RampStateKeyTest, ListsEveryRampAndFollowsTheCountdown) {
    ASSERT_TRUE(startupError.empty()) << startupError;
    const auto before = State()["ramps"];
    ASSERT_TRUE(before.is_array());
    ASSERT_EQ(before.size(), 5u);
    EXPECT_EQ(before[0]["owned"], true);
    EXPECT_EQ(before[0]["level"], 0);
    EXPECT_EQ(before[0]["vehicle"], 0);
    EXPECT_TRUE(before[0]["parts"].empty());
    EXPECT_EQ(before[1]["owned"], false);

    DataManager* hub = game->hub();
    auto* ramp = scene->findObjectOfType<RampController>();
    ASSERT_NE(ramp, nullptr);
    auto vm = hub->dbManager->BuyVehicle(1, 1, 300, 0);
    hub->dbManager->MoveVehicleToRamp(*vm, 0, 1);
    ramp->AddVehicle(vm);
    ramp->OnManageRamp(RampController::Action::StartDetaching);

    const auto started = State()["ramps"][0];
    EXPECT_EQ(started["vehicle"], 1);
    EXPECT_EQ(started["detachStarted"], 1);
    ASSERT_EQ(started["parts"].size(), 7u);
    const int engine = started["parts"][0]["secondsLeft"];
    ASSERT_EQ(Run("wait 1\n"), 0) << err.str();
    const auto later = State()["ramps"][0];
    EXPECT_EQ(later["parts"][0]["secondsLeft"], engine - 1);
    EXPECT_EQ(later["parts"][0]["collected"], 0);
}

} // namespace
} // namespace rm::test

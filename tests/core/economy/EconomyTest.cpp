// Money, diamonds, energy and level points on the game-state hub: what is stored, what is
// announced, the one-level-per-award rise with its bonus, the refill step and the energy
// credited for time away.
#include "core/DataManagerEconomy.h"
#include "core/economy/EconomyFixture.h"
#include "support/CaseName.h"

#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

using namespace rm;
using namespace rm::test;

namespace {

class EconomyTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        hub = StartHub(scene);
        ASSERT_TRUE(hub->company);
    }
    Company& company() { return *hub->company; }

    Scene scene;
    DataManager* hub = nullptr;
};

TEST_F(EconomyTest, MoneyIsAddedStoredRoundedAndAnnounced) {
    std::vector<float> seen;
    hub->OnMoneyChanged.add([&](float m) { seen.push_back(m); });

    hub->SetMoney(734.5f); // 1234.5: stored rounded half to even
    hub->SetMoney(-2000);  // no lower bound
    EXPECT_FLOAT_EQ(company().Money, -765.5f);
    EXPECT_EQ(seen, (std::vector<float>{1234.5f, -765.5f}));
    EXPECT_FLOAT_EQ(Stored(*hub)->Money, -766.f);
}

TEST_F(EconomyTest, ANonFiniteMoneyChangeIsRefused) {
    LogCapture log;
    int raised = 0;
    hub->OnMoneyChanged.add([&](float) { ++raised; });
    hub->SetMoney(std::numeric_limits<float>::quiet_NaN());
    hub->SetMoney(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(company().Money, 500.f);
    EXPECT_FLOAT_EQ(Stored(*hub)->Money, 500.f);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(log.count("SetMoney: refused"), 2u);
}

TEST_F(EconomyTest, DiamondsGoToThePreferencesWithoutLowerBound) {
    std::vector<int> seen;
    hub->OnDiamondsChanged.add([&](int d) { seen.push_back(d); });
    hub->SetDiamonds(-60);
    EXPECT_EQ(PlayerData::instance()->diamonds, -10);
    EXPECT_EQ(seen, (std::vector<int>{-10}));

    // What a next start reads back.
    PlayerData::Release();
    EXPECT_EQ(PlayerData::Create(dir.path()).diamonds, -10);
}

struct EnergyCase {
    int start;
    int change;
    int expected;
};

class EnergyLimits : public EconomyTest, public ::testing::WithParamInterface<EnergyCase> {};

TEST_P(EnergyLimits, EnergyStaysWithinZeroAndTheLevelCap) {
    company().Energy = GetParam().start;
    int announced = -1;
    hub->OnEnergyChanged.add([&](int e) { announced = e; });
    hub->SetEnergy(GetParam().change);
    EXPECT_EQ(company().Energy, GetParam().expected);
    EXPECT_EQ(announced, GetParam().expected);
    EXPECT_EQ(Stored(*hub)->Energy, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Economy, EnergyLimits,
                         ::testing::Values(EnergyCase{75, 10, 85}, EnergyCase{75, 30, 100},
                                           EnergyCase{75, -80, 0},
                                           EnergyCase{75, std::numeric_limits<int>::max(), 100},
                                           EnergyCase{0, std::numeric_limits<int>::min(), 0}),
                         [](const auto& i) {
                             return test::CaseName("From", i.param.start, "By", i.param.change);
                         });

TEST_F(EconomyTest, WithoutALevelEntryEnergyOnlyStopsAtZero) {
    company().Level = 9;
    LogCapture log;
    hub->SetEnergy(1000);
    EXPECT_EQ(company().Energy, 1075);
    hub->SetEnergy(-5000);
    EXPECT_EQ(company().Energy, 0);
    EXPECT_TRUE(log.contains("no level entry for level 9"));
}

TEST_F(EconomyTest, LevelLookupsFollowTheCompany) {
    EXPECT_EQ(hub->GetLevel()->id, 1);
    EXPECT_EQ(hub->GetNextLevel()->id, 2);
    company().Level = 4;
    EXPECT_EQ(hub->GetLevel()->id, 4);
    EXPECT_FALSE(hub->GetNextLevel());
}

TEST_F(EconomyTest, PointsBelowTheThresholdOnlyRedrawTheLevel) {
    std::vector<int> changed;
    int raised = 0;
    hub->OnLevelChanged.add([&](int l) { changed.push_back(l); });
    hub->OnLevelRaised.add([&](int) { ++raised; });
    hub->SetLevelPoints(39);
    EXPECT_EQ(std::tuple(company().Points, company().Level), std::tuple(std::int64_t{39}, 1));
    EXPECT_EQ(Stored(*hub)->Points, 39);
    EXPECT_EQ(changed, (std::vector<int>{1}));
    EXPECT_EQ(raised, 0);
}

TEST_F(EconomyTest, AnAwardPastSeveralThresholdsRaisesOneLevelAtATime) {
    std::vector<int> popups;
    hub->OnLevelUp.add([&](const Level& l) { popups.push_back(l.id); });

    hub->SetLevelPoints(500); // past the thresholds of levels 2, 3 and 4
    EXPECT_EQ(company().Level, 2);
    EXPECT_EQ(Stored(*hub)->Level, 2);
    hub->SetLevelPoints(1);
    EXPECT_EQ(company().Level, 3);
    hub->SetLevelPoints(1);
    EXPECT_EQ(company().Level, 4);
    hub->SetLevelPoints(1000); // the top of the table
    EXPECT_EQ(company().Level, 4);
    EXPECT_EQ(Stored(*hub)->Points, 1502);
    EXPECT_EQ(popups, (std::vector<int>{2, 3, 4}));
}

TEST_F(EconomyTest, TheRisePaysTheBonusCappedByTheNewLevel) {
    company().Energy = 20;
    std::vector<std::string> order;
    hub->OnLevelRaised.add([&](int l) {
        order.push_back("raised " + std::to_string(l));
        // The buy buttons are shown before any bonus arrives.
        EXPECT_FLOAT_EQ(company().Money, 500.f);
    });
    hub->OnDiamondsChanged.add([&](int) { order.push_back("diamonds"); });
    hub->OnMoneyChanged.add([&](float) { order.push_back("money"); });
    hub->OnEnergyChanged.add([&](int) { order.push_back("energy"); });
    hub->OnLevelUp.add([&](const Level& l) { order.push_back("popup " + std::to_string(l.id)); });
    hub->OnLevelChanged.add([&](int l) { order.push_back("label " + std::to_string(l)); });

    hub->SetLevelPoints(40);
    EXPECT_EQ(order,
              (std::vector<std::string>{"raised 2", "diamonds", "money", "energy", "popup 2", "label 2"}));
    EXPECT_EQ(PlayerData::instance()->diamonds, 53);
    EXPECT_FLOAT_EQ(company().Money, 750.f);
    EXPECT_EQ(company().Energy, 150); // 20 + 200, capped by level 2's 150
    auto stored = Stored(*hub);
    EXPECT_EQ(std::tuple(stored->Level, stored->Money, stored->Energy), std::tuple(2, 750.f, 150));
}

TEST_F(EconomyTest, ALevelWithoutDiamondBonusStillPaysMoneyAndEnergy) {
    company().Level = 2;
    company().Points = 100;
    company().Energy = 10;
    int diamondChanges = 0;
    hub->OnDiamondsChanged.add([&](int) { ++diamondChanges; });
    hub->SetLevelPoints(30); // level 3: no diamonds, 360 money, 50 energy
    EXPECT_EQ(company().Level, 3);
    EXPECT_EQ(diamondChanges, 0);
    EXPECT_EQ(PlayerData::instance()->diamonds, 50);
    EXPECT_FLOAT_EQ(company().Money, 860.f);
    EXPECT_EQ(company().Energy, 60);
}

TEST_F(EconomyTest, SaveCompanyStoresEnergyAndLastLogin) {
    company().Energy = 42;
    company().LastLogin = "2024/05/06 06:00:00";
    company().Money = 9999; // not a SaveCompany field
    hub->SaveCompany();
    auto stored = Stored(*hub);
    EXPECT_EQ(std::tuple(stored->Energy, stored->LastLogin, stored->Money),
              std::tuple(42, std::string("2024/05/06 06:00:00"), 500.f));
}

TEST_F(EconomyTest, TheRefillStepAddsTheIncrementAndStampsNowEvenAtTheCap) {
    company().Energy = 97;
    company().LastLogin = SecondsAgo(600);
    WallClock::advance(0.75); // the stamp keeps whole seconds
    hub->RefillEnergy(5);
    EXPECT_EQ(company().Energy, 100);
    EXPECT_EQ(company().LastLogin, "2024/05/06 07:08:09");

    WallClock::advance(60);
    hub->RefillEnergy(5);
    auto stored = Stored(*hub);
    EXPECT_EQ(std::tuple(stored->Energy, stored->LastLogin),
              std::tuple(100, std::string("2024/05/06 07:09:09")));
}

TEST_F(EconomyTest, TheRefillWithoutALevelEntryStillMovesTheStamp) {
    company().Level = 9;
    company().LastLogin = SecondsAgo(600);
    LogCapture log;
    hub->RefillEnergy(5);
    EXPECT_EQ(company().Energy, 75);
    EXPECT_EQ(Stored(*hub)->LastLogin, "2024/05/06 07:08:09");
}

struct AwayCase {
    const char* name;
    double secondsAway;
    int energyBefore;
    int energyAfter;
    int received;
    double stampSecondsAgo; // where the stored last login ends up, in seconds before now
    float firstStep;
};

class TimeAway : public EconomyTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(TimeAway, EnergyIsCreditedPerWholeMinuteAway) {
    const AwayCase& c = GetParam();
    company().Energy = c.energyBefore;
    company().LastLogin = SecondsAgo(c.secondsAway);
    const EnergyAwayCredit credit = hub->CreditEnergyForTimeAway();

    EXPECT_DOUBLE_EQ(credit.secondsAway, c.secondsAway);
    EXPECT_EQ(company().Energy, c.energyAfter);
    EXPECT_EQ(credit.received, c.received);
    EXPECT_FLOAT_EQ(credit.firstStep, c.firstStep);
    auto stored = Stored(*hub);
    EXPECT_EQ(stored->Energy, c.energyAfter);
    EXPECT_EQ(stored->LastLogin, SecondsAgo(c.stampSecondsAgo));
}

// Level 1: increment 5, cap 100.
INSTANTIATE_TEST_SUITE_P(Economy, TimeAway,
                         ::testing::Values(AwayCase{"TwoAndAHalfMinutes", 150, 10, 20, 10, 30, 30},
                                           AwayCase{"UnderAMinute", 59, 10, 10, 0, 59, 1},
                                           AwayCase{"PastTheCap", 600, 95, 100, 5, 0, 60},
                                           AwayCase{"AtTheCap", 185, 100, 100, 0, 5, 55},
                                           AwayCase{"ClockSetBack", -90, 10, 10, 0, -90, 60},
                                           AwayCase{"ExactlyOneMinute", 60, 0, 5, 5, 0, 60},
                                           AwayCase{"AYear", 365.0 * 86400 + 7, 3, 100, 97, 7, 53}),
                         [](const ::testing::TestParamInfo<AwayCase>& p) {
                             return std::string(p.param.name);
                         });

TEST_F(EconomyTest, TheFractionOfTheClockCountsTowardsTheNextStep) {
    company().Energy = 10;
    company().LastLogin = SecondsAgo(150);
    WallClock::advance(0.4);
    const EnergyAwayCredit credit = hub->CreditEnergyForTimeAway();
    EXPECT_NEAR(credit.secondsAway, 150.4, 1e-6);
    EXPECT_NEAR(credit.firstStep, 29.6, 1e-4);
    // Two whole minutes after the old stamp, never a second early.
    EXPECT_EQ(company().LastLogin, "2024/05/06 07:07:39");
}

TEST_F(EconomyTest, ADamagedStampCreditsNothingAndIsRestartedFromNow) {
    company().LastLogin = "yesterday";
    LogCapture log;
    const EnergyAwayCredit credit = hub->CreditEnergyForTimeAway();
    EXPECT_EQ(credit.received, 0);
    EXPECT_FLOAT_EQ(credit.firstStep, 60);
    EXPECT_EQ(company().Energy, 75);
    EXPECT_EQ(Stored(*hub)->LastLogin, "2024/05/06 07:08:09");
    EXPECT_TRUE(log.contains("is not a time stamp"));
}

// The status bar's two energy saves with the save refusing the company's row: neither the
// energy nor the stamp moves, in the save or in memory, and no event tells of a change.
TEST_F(EconomyTest, AnEnergySaveTheSaveRefusesChangesNothingInMemoryEither) {
    company().Energy = 10;
    company().LastLogin = SecondsAgo(150);
    ASSERT_EQ(hub->dbManager->UpdateCompany(company()), 0);
    const std::string stamp = company().LastLogin;
    int events = 0;
    const Connection heard = hub->OnEnergyChanged.connect([&](int) { ++events; });
    ASSERT_EQ(
        hub->dbManager->CreateCommand(
            "CREATE TRIGGER refuse BEFORE UPDATE ON Companies BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
        0);

    hub->RefillEnergy(5);
    const EnergyAwayCredit credit = hub->CreditEnergyForTimeAway();
    EXPECT_EQ(credit.received, 0);
    EXPECT_FLOAT_EQ(credit.firstStep, 60);
    EXPECT_EQ(std::tuple(company().Energy, company().LastLogin), std::tuple(10, stamp));
    EXPECT_EQ(std::tuple(Stored(*hub)->Energy, Stored(*hub)->LastLogin), std::tuple(10, stamp));
    EXPECT_EQ(events, 0);

    ASSERT_EQ(hub->dbManager->CreateCommand("DROP TRIGGER refuse"), 0);
    EXPECT_EQ(hub->CreditEnergyForTimeAway().received, 10);
    EXPECT_EQ(Stored(*hub)->Energy, 20);
}

TEST(EconomyWithoutCompany, EveryOperationLogsAndChangesNothing) {
    PlayerData::Release();
    Scene scene;
    auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
    LogCapture log;
    int events = 0;
    hub->OnMoneyChanged.add([&](float) { ++events; });
    hub->OnEnergyChanged.add([&](int) { ++events; });
    hub->OnLevelChanged.add([&](int) { ++events; });
    hub->OnDiamondsChanged.add([&](int) { ++events; });
    hub->SetMoney(5);
    hub->SetEnergy(5);
    hub->SetLevelPoints(5);
    hub->SetDiamonds(5);
    hub->SaveCompany();
    hub->RefillEnergy(5);
    EXPECT_EQ(hub->CreditEnergyForTimeAway().received, 0);
    EXPECT_FALSE(hub->GetLevel());
    EXPECT_FALSE(hub->GetNextLevel());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(log.count("there is no company"), 6u);
    EXPECT_TRUE(log.contains("SetDiamonds: there are no preferences"));
}

} // namespace

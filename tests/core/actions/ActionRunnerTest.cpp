// The action runner: an action is tested, then stored whole with its charge in one commit, then
// the preferences follow and the screen hears of it; an action the save refuses leaves the
// company, the diamonds, the file and the screen exactly as they were.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/persistence/DbManager.h"
#include "engine/event/Connection.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

using namespace rm;
using namespace rm::test;

namespace {

// The energy cap is fixed at 100, which leaves room for the 75 energy a new company starts with.
std::shared_ptr<const Level> MakeLevel(int id, int minPoints, int bonusMoney, int bonusDiamonds) {
    auto l = std::make_shared<Level>();
    l->id = id;
    l->MaxEnergy = 100;
    l->MinPoints = minPoints;
    l->BonusMoney = bonusMoney;
    l->BonusDiamonds = bonusDiamonds;
    return l;
}

// Each test gets a fresh company in its own temporary folder. The expected numbers build on its
// starting values: 500 money, 50 diamonds, 75 energy, level 1 and ramp 1 stored at level 0.
class ActionRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // PlayerData is shared by the whole process, so it is dropped before and after each test;
        // otherwise the 45 diamonds one test leaves would be the next one's start.
        PlayerData::Release();
        WallClock::simulate(LocalDateTime{2024, 5, 6, 7, 8, 9});
        hub = scene.createObject("DataManager")->addComponent<DataManager>();
        // Folder, packaged database and catalogue are handed over before scene.start(), because
        // the company is expected to be loaded once that call returns.
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        Catalogue catalogue;
        // Level 2 takes 10 points and pays 300 money and 4 diamonds, so an award of 10 points ends
        // at 500 + 300 = 800 money and 50 + 4 = 54 diamonds.
        catalogue.levels = {MakeLevel(1, 0, 0, 0), MakeLevel(2, 10, 300, 4)};
        hub->SetCatalogue(std::move(catalogue));
        scene.start();
        ASSERT_TRUE(hub->company);
        // Connected after the start, so heardMoney holds only changes made by the test itself.
        moneyEvents = hub->OnMoneyChanged.connect([this](float m) { heardMoney.push_back(m); });
        for (Shortfall s : {Shortfall::Money, Shortfall::Diamonds, Shortfall::Energy, Shortfall::Level})
            SetShortfallPrompt(s, [this](const ActionCheck& c) { prompts.push_back(c.shortfall); });
    }
    // The prompts and the money handler capture the fixture, so they are detached here, before the
    // vectors they push into are destroyed.
    void TearDown() override {
        for (Shortfall s : {Shortfall::Money, Shortfall::Diamonds, Shortfall::Energy, Shortfall::Level})
            SetShortfallPrompt(s, {});
        moneyEvents.reset();
        PlayerData::Release();
        WallClock::useRealClock();
    }
    // Each call opens its own connection to the file, so a read shows what was committed and not
    // what hub holds in memory.
    SQLite::Database Raw() { return SQLite::Database((dir / "db.sqlite").string(), SQLite::OPEN_READWRITE); }
    float StoredMoney() {
        return static_cast<float>(Raw().execAndGet("SELECT Money FROM Companies").getDouble());
    }
    int StoredRampLevel() { return Raw().execAndGet("SELECT Level FROM Ramps WHERE RID = 1").getInt(); }
    // Reads the file into a separate PlayerData, so the value comes from disk and not from the
    // shared instance.
    int FileDiamonds() {
        PlayerData fromFile;
        fromFile.saveFile = dir / PlayerData::kFileName;
        fromFile.Read();
        return fromFile.diamonds;
    }
    // An action like a ramp upgrade: a price, and two statements.
    GameAction Upgrade(ActionCost cost) {
        GameAction a("upgrade ramp 1");
        // The cost is captured by value because the action runs after this function has returned.
        a.test = [cost] { return ActionCheck::Costs(cost); };
        a.write = [this] {
            return hub->dbManager->UpgradeRamp(2, 1, 1) >= 0 && hub->dbManager->UpdateLevelPoints(3, 1) >= 0;
        };
        a.apply = [this] { applied = true; };
        return a;
    }

    // Members are destroyed in reverse order, so the scene and its hub go before the folder that
    // holds their files.
    TempDir dir;
    Scene scene;
    DataManager* hub = nullptr;
    Connection moneyEvents;
    std::vector<float> heardMoney;
    std::vector<Shortfall> prompts;
    bool applied = false;
};

TEST_F(ActionRunnerTest, AnAllowedActionIsStoredWithItsChargeInOneCommit) {
    const long before = durable::WriteCount();
    EXPECT_EQ(hub->Run(Upgrade({.money = 120.f, .diamonds = 5})), ActionOutcome::Done);
    // One commit of the save, then the preferences file.
    EXPECT_EQ(durable::WriteCount(), before + 2);
    EXPECT_EQ(StoredMoney(), 380.f);
    EXPECT_EQ(StoredRampLevel(), 2);
    EXPECT_EQ(hub->company->Money, 380.f);
    EXPECT_EQ(PlayerData::instance()->diamonds, 45);
    EXPECT_EQ(FileDiamonds(), 45);
    // One event is expected, and it carries the new balance (500 - 120), not the amount spent.
    EXPECT_EQ(heardMoney, std::vector<float>{380.f});
    EXPECT_TRUE(applied);
    EXPECT_TRUE(prompts.empty());
}

TEST_F(ActionRunnerTest, EachShortfallOpensItsPromptAndChangesNothing) {
    struct Case {
        ActionCost cost;
        Shortfall expected;
    };
    // Each case just misses one starting value. The second asks for exactly the 500 money held, so
    // only the 51st diamond can be what is short.
    const Case cases[] = {
        {{.money = 500.01f}, Shortfall::Money},
        {{.money = 500.f, .diamonds = 51}, Shortfall::Diamonds},
        {{.energy = 76}, Shortfall::Energy},
        {{.level = 2}, Shortfall::Level},
    };
    for (const Case& c : cases) {
        prompts.clear();
        const long before = durable::WriteCount();
        EXPECT_EQ(hub->Test(Upgrade(c.cost)).shortfall, c.expected);
        EXPECT_EQ(hub->Run(Upgrade(c.cost)), ActionOutcome::Short);
        // Test and Run were both called, yet one prompt is expected: Test only reports the
        // shortfall, Run also opens the prompt.
        EXPECT_EQ(prompts, std::vector<Shortfall>{c.expected});
        EXPECT_EQ(durable::WriteCount(), before);
    }
    // Exactly enough is enough.
    EXPECT_TRUE(hub->Test(Upgrade({.money = 500.f, .diamonds = 50, .energy = 75, .level = 1})).Allowed());
    EXPECT_EQ(StoredRampLevel(), 0);
    EXPECT_FALSE(applied);
    EXPECT_TRUE(heardMoney.empty());
}

TEST_F(ActionRunnerTest, ARefusedWriteTakesNothingAndAnnouncesNothing) {
    // A trigger is part of the database file, so it also fires on hub's connection. It aborts
    // updates that set Points, while the ramp statement before it can still run; a stored ramp
    // level of 0 then shows that the earlier statement was rolled back.
    Raw().exec("CREATE TRIGGER refuse BEFORE UPDATE OF Points ON Companies BEGIN SELECT RAISE(ABORT, 'disk "
               "full'); END");
    EXPECT_EQ(hub->Run(Upgrade({.money = 120.f, .diamonds = 5})), ActionOutcome::NotStored);
    EXPECT_EQ(StoredMoney(), 500.f);
    EXPECT_EQ(StoredRampLevel(), 0);
    EXPECT_EQ(hub->company->Money, 500.f);
    EXPECT_EQ(PlayerData::instance()->diamonds, 50);
    EXPECT_EQ(FileDiamonds(), 50);
    EXPECT_TRUE(heardMoney.empty());
    EXPECT_FALSE(applied);
    // Nothing stays broken: once the save takes writes again, the same action goes through.
    Raw().exec("DROP TRIGGER refuse");
    EXPECT_EQ(hub->Run(Upgrade({.money = 120.f})), ActionOutcome::Done);
    EXPECT_EQ(StoredRampLevel(), 2);
}

TEST_F(ActionRunnerTest, ALevelReachedInsideAnActionIsAnnouncedOnlyAfterTheCommit) {
    std::vector<int> levelsUp;
    Connection handle = hub->OnLevelUp.connect([&](const Level& l) { levelsUp.push_back(l.id); });
    // Neither test nor apply is set: an action may consist of its write alone.
    GameAction award("award points");
    award.write = [&] {
        hub->SetLevelPoints(10);
        // Inside the unit the bonus is in memory but nobody has heard of it yet.
        EXPECT_TRUE(levelsUp.empty());
        EXPECT_TRUE(heardMoney.empty());
        return true;
    };
    EXPECT_EQ(hub->Run(award), ActionOutcome::Done);
    EXPECT_EQ(levelsUp, std::vector<int>{2});
    EXPECT_EQ(hub->company->Level, 2);
    EXPECT_EQ(StoredMoney(), 800.f);
    EXPECT_EQ(FileDiamonds(), 54);

    // The same award refused by the save: no level, no bonus, no popup.
    levelsUp.clear();
    // Both lists must be empty again because award's own write checks them on the second run too.
    // The level goes back to 1 in memory and in the file, so that 10 points cross the threshold
    // once more.
    heardMoney.clear();
    hub->company->Level = 1;
    Raw().exec("UPDATE Companies SET Level = 1");
    Raw().exec("CREATE TRIGGER refuse BEFORE UPDATE OF Level ON Companies BEGIN SELECT RAISE(ABORT, 'disk "
               "full'); END");
    EXPECT_EQ(hub->Run(award), ActionOutcome::NotStored);
    EXPECT_TRUE(levelsUp.empty());
    EXPECT_EQ(hub->company->Level, 1);
    // A bonus left in memory would show here as 1100 money, or as 58 diamonds below.
    EXPECT_EQ(hub->company->Money, 800.f);
    EXPECT_EQ(PlayerData::instance()->diamonds, 54);
    handle.reset();
}

TEST_F(ActionRunnerTest, AnActionInsideAnActionJoinsIt) {
    GameAction outer("outer");
    outer.write = [&] {
        // The inner run already answers Done although nothing is committed yet; the outer action
        // can still undo it.
        EXPECT_EQ(hub->Run(Upgrade({.money = 100.f})), ActionOutcome::Done);
        EXPECT_FALSE(applied); // the inner apply waits for the outer commit
        return hub->dbManager->UpdateEnergy(10, 1) >= 0;
    };
    const long before = durable::WriteCount();
    EXPECT_EQ(hub->Run(outer), ActionOutcome::Done);
    // One write only: the nested upgrade shares the outer commit, and with no diamonds charged the
    // preferences file is not written.
    EXPECT_EQ(durable::WriteCount(), before + 1);
    EXPECT_TRUE(applied);
    EXPECT_EQ(StoredMoney(), 400.f);

    // A failing inner action undoes the outer one too.
    applied = false;
    GameAction failing("failing");
    // This write ignores the inner results and returns true, so the failure has to reach the outer
    // action through the runner. The upgrade's charge, 400 down to 300, must be undone as well.
    failing.write = [&] {
        hub->Run(Upgrade({.money = 100.f}));
        GameAction inner("inner");
        inner.write = [] { return false; };
        hub->Run(inner);
        return true;
    };
    EXPECT_EQ(hub->Run(failing), ActionOutcome::NotStored);
    EXPECT_FALSE(applied);
    EXPECT_EQ(StoredMoney(), 400.f);
    EXPECT_EQ(hub->company->Money, 400.f);
}

TEST_F(ActionRunnerTest, AnInvalidActionIsRefusedWithoutAPrompt) {
    GameAction a("finish a part that is not counting");
    a.test = [] { return ActionCheck::Invalid("the part is not counting"); };
    a.write = [] {
        ADD_FAILURE() << "an invalid action must not write";
        return true;
    };
    EXPECT_EQ(hub->Run(a), ActionOutcome::Refused);
    EXPECT_TRUE(prompts.empty());
}

} // namespace

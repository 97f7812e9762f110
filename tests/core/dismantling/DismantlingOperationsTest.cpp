// The hub's dismantling operations on a real save file: starting, the parts they store,
// finishing and collecting with level points, the credit for time away and the found items,
// each read back through a second database layer on the same file.
#include "ScriptedRandom.h"
#include "core/DataManager.h"
#include "core/DataManagerDismantling.h"
#include "core/PlayerData.h"
#include "core/model/Car.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/VehicleModel.h"
#include "core/model/Vehicle_Warehouse_Item.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/io/DurableWrite.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace rm;
using namespace rm::test;

namespace {

const LocalDateTime kStart{2024, 5, 6, 7, 8, 9};
const std::string kPackagedDb = std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite";
constexpr int kCarId = 3;      // SecondsToDetach 1000, EnergyToDetach 10
constexpr int kMissingId = 99; // a catalogue id the game no longer has

// Seven damages in the detach order: engine 0.5 makes the engine of a 1000 $ car worth 240.
const std::vector<float> kDamages{0.5f, 0.2f, 0.81f, 0.3f, 0.4f, 0.6f, 0.7f};

class DismantlingOperations : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(kStart);
        hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(kPackagedDb);
        Catalogue catalogue;
        auto car = std::make_shared<Car>();
        car->id = kCarId;
        car->SecondsToDetach = 1000;
        car->EnergyToDetach = 10;
        catalogue.Vehicles = {car};
        for (int id = 1; id <= 12; ++id) {
            auto level = std::make_shared<Level>();
            level->id = id;
            level->MinPoints = id == 1 ? 0 : 1'000'000 * id; // no level is reached by these tests
            level->MaxEnergy = 500;
            catalogue.levels.push_back(level);
        }
        for (int id = 0; id < 52; ++id) {
            auto item = std::make_shared<WarehouseItem_SO>();
            item->ID = id;
            item->ItemName = "item " + std::to_string(id);
            catalogue.WarehouseItem_SOs.push_back(item);
        }
        hub->SetCatalogue(std::move(catalogue));
        scene.start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        random = std::make_shared<ScriptedRandom>();
        hub->randomSource = random;
    }
    void TearDown() override {
        PlayerData::Release();
        WallClock::useRealClock();
    }

    // A vehicle bought for `price` and read back as the restore reads it.
    std::shared_ptr<VehicleModel> Buy(int catalogueId = kCarId, float price = 1000) {
        auto bought = hub->dbManager->BuyVehicle(catalogueId, 1, price, 1);
        return hub->dbManager->GetVehicle(catalogueId, bought->_id, 1);
    }
    void QueueDamages(const std::vector<float>& damages = kDamages) {
        for (float d : damages)
            random->pushFloat(d);
    }
    // A second database layer on the same file: what a restart would read.
    std::shared_ptr<VehicleModel> ReadBack(int vehicleId) {
        DbManager other(dir.path().string(), kPackagedDb);
        other.SetCatalogue(hub->dbManager->Catalogue());
        other.CreateDatabase();
        auto vm = other.GetVehicle(kCarId, vehicleId, 1);
        return vm ? other.GetVehicleParts(vm) : vm;
    }
    std::string Scalar(const std::string& sql) {
        SQLite::Database raw((dir / "db.sqlite").string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(raw, sql);
        return q.executeStep() ? q.getColumn(0).getString() : std::string();
    }
    int Count(const std::string& sql) { return std::stoi(Scalar(sql)); }
    void Exec(const std::string& sql) {
        SQLite::Database raw((dir / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        raw.exec(sql);
    }
    std::string PartsOf(int vehicleId) {
        return "SELECT COUNT(*) FROM UnitParts WHERE UID = " + std::to_string(vehicleId);
    }
    // Dismantling started `seconds` before this start's login.
    std::shared_ptr<VehicleModel> StartedAgo(double seconds) {
        auto vm = Buy();
        QueueDamages();
        EXPECT_TRUE(hub->StartVehicleDetach(vm));
        hub->LoginTime = WallClock::fromSeconds(WallClock::nowSeconds() + seconds);
        return vm;
    }

    TempDir dir;
    Scene scene;
    DataManager* hub = nullptr;
    std::shared_ptr<ScriptedRandom> random;
};

TEST_F(DismantlingOperations, StartingStoresTheStartTakesTheEnergyAndMakesSevenParts) {
    auto vm = Buy();
    WallClock::advance(30);
    const std::string startStamp = WallClock::format(WallClock::now());
    QueueDamages();

    ASSERT_TRUE(hub->StartVehicleDetach(vm));

    EXPECT_EQ(vm->DetachStarted, 1);
    EXPECT_EQ(hub->company->Energy, 75 - 10);
    EXPECT_EQ(Scalar("SELECT Energy FROM Companies WHERE CID = 1"), "65");
    const std::string id = std::to_string(vm->_id);
    EXPECT_EQ(Scalar("SELECT DetachStarted FROM Vehicles WHERE _id = " + id), "1");
    EXPECT_EQ(Scalar("SELECT Modified FROM Vehicles WHERE _id = " + id), startStamp);
    EXPECT_EQ(Count(PartsOf(vm->_id)), 7);
    EXPECT_EQ(Scalar("SELECT DamagePercent FROM UnitParts WHERE UnitPartTypeId = 1 AND UID = " + id), "0.5");

    struct Expected {
        int type;
        float price; // stored rounded, halves to even
        float damage;
        int seconds;
    };
    const Expected expected[] = {{1, 240, 0.5f, 480}, {2, 23, 0.2f, 115}, {3, 44, 0.81f, 54},
                                 {4, 38, 0.3f, 115},  {5, 50, 0.4f, 125}, {6, 64, 0.6f, 106},
                                 {7, 153, 0.7f, 218}};
    // What the start attached, and what a restart reads from the file, are the same parts.
    const auto restarted = ReadBack(vm->_id);
    ASSERT_TRUE(restarted);
    EXPECT_EQ(restarted->DetachStarted, 1);
    EXPECT_EQ(restarted->Modified, startStamp);
    for (const auto* record : {vm.get(), restarted.get()}) {
        for (const auto& e : expected) {
            const auto& part = *record->PartField(e.type);
            ASSERT_TRUE(part) << e.type;
            EXPECT_FLOAT_EQ(part->UnitPartPrice, e.price) << e.type;
            EXPECT_FLOAT_EQ(part->DamagePercent, e.damage) << e.type;
            EXPECT_EQ(part->SecondsToDetach, e.seconds) << e.type;
            EXPECT_EQ(part->Collected, 0);
            EXPECT_EQ(part->UID, vm->_id);
            EXPECT_EQ(part->CID, 1);
        }
    }
    EXPECT_FALSE(vm->DetachFinished());
}

TEST_F(DismantlingOperations, ADiagnosedVehicleKeepsItsPartsWhenDismantlingStarts) {
    auto vm = Buy();
    hub->GetVehicleParts(vm);
    QueueDamages();
    hub->AddVehicleParts(vm); // the diagnosis made them
    hub->GetVehicleParts(vm);
    vm->engine->DamagePercent = 0; // and repaired the engine
    hub->UpdateVehiclePartDamagePercent(*vm->engine);

    auto fresh = hub->dbManager->GetVehicle(kCarId, vm->_id, 1);
    ASSERT_TRUE(hub->StartVehicleDetach(fresh)); // no damage is drawn: the queue is empty

    EXPECT_EQ(Count(PartsOf(vm->_id)), 7);
    EXPECT_FLOAT_EQ(fresh->engine->DamagePercent, 0);
    EXPECT_FLOAT_EQ(fresh->engine->UnitPartPrice, 240);
    EXPECT_FLOAT_EQ(fresh->body->DamagePercent, 0.7f);
}

TEST_F(DismantlingOperations, AVehicleWithSomePartsGetsOnlyTheMissingOnes) {
    auto vm = Buy();
    const std::string id = std::to_string(vm->_id);
    for (int type : {1, 2, 3})
        Exec("INSERT INTO UnitParts(CID, UID, UnitPartPrice, DamagePercent, UnitPartPressStatus, "
             "UnitPartTypeId, "
             "Collected, SecondsToDetach) VALUES (1, " +
             id + ", 7, 0.25, 0, " + std::to_string(type) + ", 0, 9)");
    QueueDamages({0.5f, 0.5f, 0.5f, 0.5f}); // brakes, windows, fluid, body
    LogCapture log;

    ASSERT_TRUE(hub->StartVehicleDetach(vm));

    EXPECT_EQ(Count(PartsOf(vm->_id)), 7);
    EXPECT_EQ(random->floatsLeft(), 0u);
    EXPECT_FLOAT_EQ(vm->engine->UnitPartPrice, 7);
    EXPECT_EQ(vm->rims->SecondsToDetach, 9);
    EXPECT_EQ(vm->brakes->SecondsToDetach, 115);
    EXPECT_FLOAT_EQ(vm->body->UnitPartPrice, 109); // 0.5 x 218
    EXPECT_TRUE(log.contains("has 3 of its seven parts"));
}

TEST_F(DismantlingOperations, AVehicleNoLongerInTheCatalogueIsNotStarted) {
    auto vm = Buy(kMissingId);
    ASSERT_TRUE(vm);
    ASSERT_FALSE(vm->vehicle);
    LogCapture log;

    EXPECT_FALSE(hub->StartVehicleDetach(vm));
    hub->AddVehicleParts(vm);

    EXPECT_EQ(vm->DetachStarted, 0);
    EXPECT_EQ(hub->company->Energy, 75);
    EXPECT_EQ(Scalar("SELECT DetachStarted FROM Vehicles WHERE _id = " + std::to_string(vm->_id)), "0");
    EXPECT_EQ(Count(PartsOf(vm->_id)), 0);
    EXPECT_TRUE(log.contains("not in the catalogue any more"));
}

// What the save refuses charges nothing and leaves the vehicle as it was: a start without its
// parts, a start the vehicle row does not take (its parts go with it: the start is stored
// whole or not at all), and a collection the part row does not take.
TEST_F(DismantlingOperations, AWriteTheSaveRefusesChangesNothingAndChargesNothing) {
    const auto refuse = [this](const std::string& event, const std::string& table) {
        Exec("CREATE TRIGGER refuse_" + event + " BEFORE " + event + " ON " + table +
             " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    };
    LogCapture log;
    struct Case {
        const char* name;
        const char* event;
        const char* table;
        int partsLeft; // part rows stored after the refused start
    };
    for (const Case& c :
         {Case{"no parts", "INSERT", "UnitParts", 0}, Case{"no start", "UPDATE", "Vehicles", 0}}) {
        SCOPED_TRACE(c.name);
        auto vm = Buy();
        QueueDamages();
        refuse(c.event, c.table);
        EXPECT_FALSE(hub->StartVehicleDetach(vm));
        Exec(std::string("DROP TRIGGER refuse_") + c.event);
        EXPECT_EQ(vm->DetachStarted, 0);
        EXPECT_EQ(hub->company->Energy, 75);
        EXPECT_EQ(Scalar("SELECT DetachStarted FROM Vehicles WHERE _id = " + std::to_string(vm->_id)), "0");
        EXPECT_EQ(Count(PartsOf(vm->_id)), c.partsLeft);
    }
    EXPECT_TRUE(log.contains("dismantling does not start"));
    EXPECT_TRUE(log.contains("the save did not take the start of dismantling"));

    auto vm = Buy();
    QueueDamages();
    ASSERT_TRUE(hub->StartVehicleDetach(vm));
    auto& engine = **vm->PartField(Vehicle::ENGINE_ID);
    hub->VehiclePartDetachFinished(engine);
    const auto points = hub->company->Points;
    refuse("UPDATE", "UnitParts");
    EXPECT_FALSE(hub->CollectVehiclePart(engine));
    EXPECT_EQ(engine.Collected, 0);
    EXPECT_EQ(hub->company->Points, points);
    EXPECT_EQ((*ReadBack(vm->_id)->PartField(Vehicle::ENGINE_ID))->Collected, 0);
}

// The seven parts, the start and the energy are one commit; a vehicle already being taken
// apart is not started again (its energy taken twice, its countdowns' clock set back).
TEST_F(DismantlingOperations, AStartIsOneCommitAndASecondStartTakesNothing) {
    auto vm = Buy();
    QueueDamages();
    const long before = durable::WriteCount();
    ASSERT_TRUE(hub->StartVehicleDetach(vm));
    EXPECT_EQ(durable::WriteCount() - before, 1);
    const std::string id = std::to_string(vm->_id);
    const std::string started = Scalar("SELECT Modified FROM Vehicles WHERE _id = " + id);

    WallClock::advance(30);
    LogCapture log;
    EXPECT_FALSE(hub->StartVehicleDetach(vm));
    EXPECT_EQ(hub->company->Energy, 65);
    EXPECT_EQ(Scalar("SELECT Energy FROM Companies WHERE CID = 1"), "65");
    EXPECT_EQ(Scalar("SELECT Modified FROM Vehicles WHERE _id = " + id), started);
    EXPECT_EQ(Count(PartsOf(vm->_id)), 7);
    EXPECT_TRUE(log.contains("being dismantled already"));
}

struct CollectCase {
    int type;
    int level;
    int points;
};

class CollectingParts : public DismantlingOperations, public ::testing::WithParamInterface<CollectCase> {};

TEST_P(CollectingParts, StoresTheFinishAndTheCollectionAndAwardsThePoints) {
    const auto& c = GetParam();
    auto vm = Buy();
    QueueDamages();
    ASSERT_TRUE(hub->StartVehicleDetach(vm));
    hub->company->Level = c.level;
    const auto pointsBefore = hub->company->Points;
    auto& part = **vm->PartField(c.type);

    hub->VehiclePartDetachFinished(part);
    hub->CollectVehiclePart(part);

    EXPECT_EQ(part.SecondsToDetach, 0);
    EXPECT_EQ(part.Collected, 1);
    EXPECT_EQ(hub->company->Points, pointsBefore + c.points);
    EXPECT_EQ(Scalar("SELECT Points FROM Companies WHERE CID = 1"), std::to_string(pointsBefore + c.points));
    const auto restarted = ReadBack(vm->_id);
    for (int type = 1; type <= 7; ++type) {
        const auto& stored = *restarted->PartField(type);
        EXPECT_EQ(stored->SecondsToDetach == 0, type == c.type) << type;
        EXPECT_EQ(stored->Collected, type == c.type ? 1 : 0) << type;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parts, CollectingParts,
    ::testing::Values(CollectCase{Vehicle::BATTERY_ID, 10, 1}, CollectCase{Vehicle::BATTERY_ID, 11, 5},
                      CollectCase{Vehicle::ENGINE_ID, 1, 5}, CollectCase{Vehicle::ENGINE_ID, 11, 9},
                      CollectCase{Vehicle::BODY_ID, 10, 3}, CollectCase{Vehicle::BODY_ID, 12, 9}),
    [](const auto& i) { return test::CaseName("Part", i.param.type, "Level", i.param.level); });

// ---- Time away --------------------------------------------------------------------------------

TEST_F(DismantlingOperations, SixHundredSecondsAwayFinishEngineAndBatteryButNotTheRims) {
    auto vm = StartedAgo(600);
    const auto restarted = ReadBack(vm->_id);

    const DetachAwayCredit credit = hub->CreditDetachTimeAway(restarted);

    EXPECT_DOUBLE_EQ(credit.secondsAway, 600);
    EXPECT_EQ(credit.finishedPartTypes, (std::vector<int>{1, 2}));
    EXPECT_FALSE(credit.bodyFinished);
    EXPECT_FALSE(credit.foundItemsDrawn);
    const auto stored = ReadBack(vm->_id);
    EXPECT_EQ(stored->engine->SecondsToDetach, 0);
    EXPECT_EQ(stored->battery->SecondsToDetach, 0);
    EXPECT_EQ(stored->rims->SecondsToDetach, 54); // its countdown starts again in full
    EXPECT_EQ(restarted->battery->SecondsToDetach, 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VehicleWarehouseItems"), 0);
}

TEST_F(DismantlingOperations, ThresholdEqualToTheTimeAwayFinishesNothing) {
    auto vm = StartedAgo(480);
    const auto credit = hub->CreditDetachTimeAway(ReadBack(vm->_id));
    EXPECT_TRUE(credit.finishedPartTypes.empty());
    EXPECT_EQ(ReadBack(vm->_id)->engine->SecondsToDetach, 480);
}

TEST_F(DismantlingOperations, ABodyFinishedWhileAwayDrawsTheFoundItemsOnce) {
    auto vm = StartedAgo(2000);
    for (int v : {2, /*item*/ 9, /*count*/ 3, /*item*/ 23})
        random->pushInt(v);

    const auto credit = hub->CreditDetachTimeAway(ReadBack(vm->_id));

    EXPECT_EQ(credit.finishedPartTypes, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(credit.bodyFinished);
    EXPECT_TRUE(credit.foundItemsDrawn);
    const auto items = hub->GetFoundVehicleWarehouseItems(vm->_id);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(std::tuple(items[0]->ItemID, items[0]->ItemCount, items[0]->VehicleID),
              std::tuple(9, 3, vm->_id));
    EXPECT_EQ(std::tuple(items[1]->ItemID, items[1]->ItemCount), std::tuple(23, 1));
    ASSERT_TRUE(items[0]->warehouseItem_SO);
    EXPECT_EQ(items[0]->warehouseItem_SO->ItemName, "item 9");
    EXPECT_TRUE(ReadBack(vm->_id)->DetachFinished());

    // Items already stored are never drawn again (the queue is empty: a draw would fail).
    EXPECT_FALSE(hub->AddFoundVehicleWarehouseItemsIfNone(vm));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM VehicleWarehouseItems"), 2);
}

TEST_F(DismantlingOperations, ACollectedPartIsNeverFinishedAgain) {
    auto vm = StartedAgo(100000);
    // An engine collected while its row still held seconds (a save from a fault elsewhere).
    Exec("UPDATE UnitParts SET Collected = 1 WHERE UnitPartTypeId = 1 AND UID = " + std::to_string(vm->_id));
    random->pushInt(0); // body: no items found
    const auto credit = hub->CreditDetachTimeAway(ReadBack(vm->_id));
    EXPECT_EQ(credit.finishedPartTypes, (std::vector<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ReadBack(vm->_id)->engine->SecondsToDetach, 480);
}

TEST_F(DismantlingOperations, WithoutAModifiedStampTheCreditCountsFromThePurchase) {
    auto vm = StartedAgo(500);
    auto restarted = ReadBack(vm->_id);
    restarted->Modified.clear();
    restarted->Created = WallClock::format(WallClock::fromSeconds(WallClock::nowSeconds() - 100));
    EXPECT_EQ(hub->CreditDetachTimeAway(restarted).finishedPartTypes, (std::vector<int>{1, 2}));
}

TEST_F(DismantlingOperations, AnUnreadableStampCreditsNothing) {
    auto vm = StartedAgo(5000);
    auto restarted = ReadBack(vm->_id);
    restarted->Modified = "yesterday";
    LogCapture log;
    const auto credit = hub->CreditDetachTimeAway(restarted);
    EXPECT_TRUE(credit.finishedPartTypes.empty());
    EXPECT_EQ(ReadBack(vm->_id)->engine->SecondsToDetach, 480);
    EXPECT_TRUE(log.contains("no readable start of dismantling"));
}

TEST_F(DismantlingOperations, ARowWithIncompletePartsIsRepairedBeforeTheCredit) {
    auto vm = StartedAgo(600);
    Exec("DELETE FROM UnitParts WHERE UnitPartTypeId IN (2, 7) AND UID = " + std::to_string(vm->_id));
    QueueDamages({0.5f, 0.5f}); // the battery and the body made again
    LogCapture log;

    const auto credit = hub->CreditDetachTimeAway(ReadBack(vm->_id));

    EXPECT_EQ(credit.finishedPartTypes, (std::vector<int>{1, 2}));
    EXPECT_EQ(Count(PartsOf(vm->_id)), 7);
    EXPECT_TRUE(log.contains("without all seven parts"));
}

TEST_F(DismantlingOperations, ARowWhosePartsCannotBeMadeIsCreditedUpToTheGap) {
    auto vm = Buy(kMissingId);
    const std::string id = std::to_string(vm->_id);
    Exec("UPDATE Vehicles SET DetachStarted = 1 WHERE _id = " + id);
    for (int type : {1, 2})
        Exec("INSERT INTO UnitParts(CID, UID, UnitPartPrice, DamagePercent, UnitPartPressStatus, "
             "UnitPartTypeId, "
             "Collected, SecondsToDetach) VALUES (1, " +
             id + ", 7, 0.25, 0, " + std::to_string(type) + ", 0, 9)");
    hub->GetVehicleParts(vm);
    hub->LoginTime = WallClock::fromSeconds(WallClock::nowSeconds() + 100);

    const auto credit = hub->CreditDetachTimeAway(vm);

    EXPECT_EQ(credit.finishedPartTypes, (std::vector<int>{1, 2}));
    EXPECT_FALSE(credit.bodyFinished);
    EXPECT_EQ(Count(PartsOf(vm->_id)), 2);
}

// ---- Found items -------------------------------------------------------------------------------

TEST_F(DismantlingOperations, FoundItemsAreStoredAsDrawnAndReadBackWithTheirEntries) {
    auto vm = Buy();
    // n = 3: item 22 (single, no count drawn), item 5 with 2, item 51 (the last entry) with 1.
    for (int v : {3, 22, 5, 2, 51, 1})
        random->pushInt(v);
    hub->AddFoundVehicleWarehouseItems(vm);

    const auto items = hub->GetFoundVehicleWarehouseItems(vm->_id);
    ASSERT_EQ(items.size(), 3u);
    const std::vector<std::pair<int, int>> expected{{22, 1}, {5, 2}, {51, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(items[i]->ItemID, expected[i].first);
        EXPECT_EQ(items[i]->ItemCount, expected[i].second);
        EXPECT_EQ(items[i]->warehouseItem_SO,
                  hub->WarehouseItem_SOs[static_cast<std::size_t>(expected[i].first)]);
    }
    EXPECT_TRUE(hub->GetFoundVehicleWarehouseItems(vm->_id + 1).empty());
}

TEST_F(DismantlingOperations, GetRandomWarehouseItemDrawsFromTheHubsCatalogue) {
    random->pushInt(1); // below the range: a failed attempt
    random->pushInt(12);
    EXPECT_EQ(hub->GetRandomWarehouseItem_SO({}, 1), hub->WarehouseItem_SOs[12]);
    EXPECT_EQ(random->intRanges.front(), (std::pair<int, int>{2, 52}));
}

TEST(DismantlingWithoutACompany, EveryOperationLogsAndChangesNothing) {
    PlayerData::Release();
    Scene scene;
    auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
    auto random = std::make_shared<ScriptedRandom>();
    hub->randomSource = random;
    auto vm = std::make_shared<VehicleModel>();
    UnitPartModel part;
    part.SecondsToDetach = 5;
    LogCapture log;

    EXPECT_FALSE(hub->StartVehicleDetach(vm));
    EXPECT_FALSE(hub->StartVehicleDetach(nullptr));
    hub->AddVehicleParts(vm);
    hub->VehiclePartDetachFinished(part);
    hub->CollectVehiclePart(part);
    hub->UpdateVehiclePartDamagePercent(part);
    hub->AddFoundVehicleWarehouseItems(vm);
    EXPECT_FALSE(hub->AddFoundVehicleWarehouseItemsIfNone(vm));
    EXPECT_TRUE(hub->GetFoundVehicleWarehouseItems(1).empty());
    EXPECT_EQ(hub->GetVehicleParts(vm), vm);
    EXPECT_TRUE(hub->CreditDetachTimeAway(vm).finishedPartTypes.empty());

    EXPECT_EQ(part.SecondsToDetach, 5);
    EXPECT_EQ(part.Collected, 0);
    EXPECT_TRUE(random->intRanges.empty() && random->floatRanges.empty());
    EXPECT_TRUE(log.contains("there is no company"));
    PlayerData::Release();
}

} // namespace

// The game-state hub's start-up: its stages in order, the company load with the login times,
// and the starts that must stop (with one message) or carry on (a clock set back).
#include "core/DataManager.h"

#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

using namespace rm;
using namespace rm::test;

namespace {

const LocalDateTime kStart{2024, 5, 6, 7, 8, 9};
const std::string kPackagedDb = std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite";

std::string ReadBytes(const std::filesystem::path& p) {
    return test::fileText(p);
}

std::shared_ptr<const WarehouseItem_SO> Item(int id, const std::string& name) {
    auto item = std::make_shared<WarehouseItem_SO>();
    item->ID = id;
    item->ItemName = name;
    return item;
}

class DataManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(kStart);
    }
    void TearDown() override {
        PlayerData::Release();
        WallClock::useRealClock();
    }

    // A scene holding one hub on the test folder, started (every Awake has run).
    DataManager* StartHub(Scene& scene) {
        auto* hub = MakeHub(scene);
        scene.start();
        return hub;
    }
    DataManager* MakeHub(Scene& scene) {
        auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(kPackagedDb);
        Catalogue catalogue;
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->id = 3;
        catalogue.Vehicles = {vehicle};
        catalogue.WarehouseItem_SOs = {Item(1, "Scrap"), Item(9, "Glass"), Item(9, "Glass again"),
                                       Item(33, "Nail")};
        hub->SetCatalogue(std::move(catalogue));
        hub->localisationStage = [this] { calls.push_back("localisation"); };
        hub->yardRestoreStage = [this, hub] {
            calls.push_back(hub->company ? "yard restore with company" : "yard restore without company");
        };
        hub->versionCheckStage = [this] { calls.push_back("version check"); };
        return hub;
    }
    void Exec(const std::string& sql) {
        SQLite::Database raw((dir / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        raw.exec(sql);
    }

    TempDir dir;
    std::vector<std::string> calls;
};

TEST_F(DataManagerTest, AFreshFolderStartsCompanyOne) {
    Scene scene;
    auto* hub = StartHub(scene);
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    EXPECT_EQ(DataManager::instance(), hub);

    ASSERT_TRUE(hub->company);
    const Company& c = *hub->company;
    EXPECT_EQ(std::tuple(c.CID, c.Name, c.Money, c.Energy, c.Level, c.Points, c.SecondsToNextUnit),
              std::tuple(1, std::string("Orvel Garage"), 500.f, 75, 1, std::int64_t{0}, 5));
    ASSERT_TRUE(PlayerData::instance());
    EXPECT_EQ(PlayerData::instance()->diamonds, 50);
    EXPECT_TRUE(std::filesystem::exists(dir / "vx.bin"));

    EXPECT_EQ(hub->LoginTime, kStart);
    EXPECT_EQ(hub->LastLogin, kStart);
    EXPECT_EQ(hub->SecondsAway(), 0);
    EXPECT_EQ(hub->GetVehicleById(3), hub->Vehicles[0]);
    EXPECT_FALSE(hub->GetVehicleById(4));
}

TEST_F(DataManagerTest, StagesRunInTheirFixedOrder) {
    Scene scene;
    auto* hub = StartHub(scene);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"localisation", "yard restore with company", "version check"}));
    std::vector<std::string> stages;
    for (auto& [name, ms] : hub->StageTimes())
        stages.push_back(name);
    EXPECT_EQ(stages, (std::vector<std::string>{"preferences", "database", "item index", "localisation",
                                                "yard restore", "version check", "login"}));
}

TEST_F(DataManagerTest, AStageWithoutItsFeatureIsSkipped) {
    Scene scene;
    auto* hub = MakeHub(scene);
    hub->localisationStage = nullptr;
    hub->yardRestoreStage = nullptr;
    hub->versionCheckStage = nullptr;
    LogCapture log;
    scene.start();
    EXPECT_TRUE(hub->StartupComplete());
    EXPECT_TRUE(log.contains("no yard restore stage"));
}

TEST_F(DataManagerTest, TheItemIndexKeepsTheFirstOfTwoEqualIds) {
    Scene scene;
    auto* hub = StartHub(scene);
    ASSERT_EQ(hub->Warehouse_Key_Items.size(), 3u);
    EXPECT_EQ(hub->Warehouse_Key_Items.at(9)->ItemName, "Glass");
    EXPECT_EQ(hub->dbManager->Catalogue().KeyItem(9), hub->WarehouseItem_SOs[1]);
}

TEST_F(DataManagerTest, ASecondStartMeasuresTheTimeAwayFromTheLastLogin) {
    {
        Scene first;
        StartHub(first);
    }
    PlayerData::Release();
    WallClock::advance(3600);
    Scene second;
    auto* hub = StartHub(second);
    ASSERT_TRUE(hub->StartupComplete());
    EXPECT_EQ(hub->LastLogin, kStart);
    EXPECT_EQ(hub->LoginTime, (LocalDateTime{2024, 5, 6, 8, 8, 9}));
    EXPECT_EQ(hub->SecondsAway(), 3600);
}

struct StoredLogin {
    const char* name;
    const char* lastLogin;
    LocalDateTime expectedLastLogin;
    const char* logLine;
};

class StoredLoginTest : public DataManagerTest, public ::testing::WithParamInterface<StoredLogin> {};

TEST_P(StoredLoginTest, ALoginInTheFutureOrDamagedCreditsNothingAndStartsAnyway) {
    {
        Scene first;
        StartHub(first);
    }
    Exec(std::string("UPDATE Companies SET LastLogin = '") + GetParam().lastLogin + "'");
    PlayerData::Release();
    LogCapture log;
    Scene second;
    auto* hub = StartHub(second);
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    EXPECT_EQ(hub->LastLogin, GetParam().expectedLastLogin);
    EXPECT_EQ(hub->SecondsAway(), 0);
    EXPECT_TRUE(log.contains(GetParam().logLine));
    second.tick(1.f / 60); // and the first frame runs
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredLoginTest,
    ::testing::Values(StoredLogin{"ClockSetBack", "2024/05/07 07:08:09", LocalDateTime{2024, 5, 7, 7, 8, 9},
                                  "behind the last login"},
                      StoredLogin{"Damaged", "half past", kStart, "not a time stamp"}),
    [](const ::testing::TestParamInfo<StoredLogin>& p) { return std::string(p.param.name); });

TEST_F(DataManagerTest, ASaveThatIsNoDatabaseStopsTheStartAndStaysAsItWas) {
    const auto file = dir / "db.sqlite";
    std::ofstream(file, std::ios::binary) << "not a save at all";
    const std::string before = ReadBytes(file);
    LogCapture log;
    Scene scene;
    auto* hub = StartHub(scene);

    EXPECT_FALSE(hub->StartupComplete());
    EXPECT_NE(hub->StartupError().find(file.string()), std::string::npos) << hub->StartupError();
    EXPECT_NE(hub->StartupError().find("not an SQLite database"), std::string::npos);
    EXPECT_EQ(log.count("Start-up stopped"), 1u);
    EXPECT_TRUE(calls.empty()); // no stage after the database ran
    EXPECT_FALSE(hub->company);
    EXPECT_EQ(ReadBytes(file), before);
    scene.tick(1.f / 60); // the game runs on
}

TEST_F(DataManagerTest, ASaveWithoutCompanyOneStopsTheStart) {
    {
        Scene first;
        StartHub(first);
    }
    Exec("UPDATE Companies SET CID = 2");
    PlayerData::Release();
    calls.clear();
    Scene second;
    auto* hub = StartHub(second);
    EXPECT_FALSE(hub->StartupComplete());
    EXPECT_NE(hub->StartupError().find("has no company 1"), std::string::npos) << hub->StartupError();
    EXPECT_EQ(calls, std::vector<std::string>{"localisation"});
}

TEST_F(DataManagerTest, AFailingRestoreEndsTheStartUpThere) {
    Scene scene;
    auto* hub = MakeHub(scene);
    hub->yardRestoreStage = [] { throw std::runtime_error("the ramps could not be read"); };
    scene.start();
    EXPECT_FALSE(hub->StartupComplete());
    EXPECT_EQ(hub->StartupError(), "the ramps could not be read");
    EXPECT_EQ(calls, std::vector<std::string>{"localisation"}); // no version check
    EXPECT_TRUE(hub->company);                                  // what was set up stays
}

TEST_F(DataManagerTest, ALaterDuplicateDestroysItsOwnObject) {
    Scene scene;
    auto* first = MakeHub(scene);
    scene.createObject("DataManager (2)")->addComponent<DataManager>();
    scene.start(); // ends with the deferred destroys
    EXPECT_EQ(DataManager::instance(), first);
    EXPECT_FALSE(scene.find("DataManager (2)", true));
    EXPECT_TRUE(scene.find("DataManager"));
    EXPECT_TRUE(first->StartupComplete());
}

TEST_F(DataManagerTest, FirstFrameSetsTheMixerAndDestroySavesNothing) {
    LogCapture log;
    int mixer = 0;
    {
        Scene scene;
        auto* hub = MakeHub(scene);
        hub->mixerLevelsStage = [&] { ++mixer; };
        scene.start();
        EXPECT_EQ(mixer, 0); // not before the first frame
        scene.tick(1.f / 60);
        scene.tick(1.f / 60);
        EXPECT_EQ(mixer, 1);
    }
    EXPECT_TRUE(log.contains("Saveing onDestroy"));
}

} // namespace

// What the save database costs: one statement on a connection of its own (the game's way)
// against the same statement on a held connection, the part reads with 200 stored vehicles,
// and the game state's start-up on such a save (goal: below 50 ms).
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/model/Catalogue.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/RampModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressModel.h"
#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace rm;

namespace {

constexpr int kVehicles = 200;
constexpr int kSpots = 8;
constexpr int kRamps = 5;

fs::path Folder(const std::string& name) {
    auto p = fs::temp_directory_path() / ("rustmere-bench-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::string PackagedDb() {
    return std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite";
}

// A save with 200 vehicles whose parts are all taken off and collected (the worst case for the
// parts-sales read: every vehicle is kept), eight spots and five ramps each holding one.
fs::path SaveWith200Vehicles() {
    static const fs::path folder = [] {
        auto f = Folder("save200");
        DbManager db(f.string(), PackagedDb());
        db.CreateDatabase();
        SQLite::Database raw((f / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        SQLite::Transaction t(raw);
        for (int v = 1; v <= kVehicles; ++v) {
            raw.exec("INSERT INTO Vehicles (BID, CID, BuyPrice, DetachStarted, Created, Modified) VALUES (1, "
                     "1, 250, "
                     "1, '2024/05/06 07:08:09', '2024/05/06 07:08:09')");
            for (int type = 1; type <= 7; ++type)
                raw.exec("INSERT INTO UnitParts (CID, UID, UnitPartPrice, DamagePercent, UnitPartTypeId, "
                         "Collected, "
                         "SecondsToDetach) VALUES (1, " +
                         std::to_string(v) + ", 50, 0.5, " + std::to_string(type) + ", 1, 0)");
        }
        for (int s = 2; s <= kSpots; ++s)
            raw.exec("INSERT INTO ParkingSlots (PSI, CID, Level) VALUES (" + std::to_string(s) + ", 1, 1)");
        for (int r = 2; r <= kRamps; ++r)
            raw.exec("INSERT INTO Ramps (RID, CID, Level, Created) VALUES (" + std::to_string(r) +
                     ", 1, 1, 'x')");
        raw.exec("UPDATE ParkingSlots SET BID = 1, Vehicles_id = _id");
        raw.exec("UPDATE Ramps SET BID = 1, Vehicles_id = 100 + _id");
        t.commit();
        return f;
    }();
    return folder;
}

void BM_CreateCommand_OwnConnection(benchmark::State& state) {
    auto folder = Folder("own");
    DbManager db(folder.string(), PackagedDb());
    db.CreateDatabase();
    for (auto _ : state)
        benchmark::DoNotOptimize(db.CreateCommand("UPDATE Companies SET Energy = 75 WHERE CID = 1"));
    fs::remove_all(folder);
}
BENCHMARK(BM_CreateCommand_OwnConnection)->Unit(benchmark::kMicrosecond);

void BM_SameStatement_HeldConnection(benchmark::State& state) {
    auto folder = Folder("held");
    DbManager(folder.string(), PackagedDb()).CreateDatabase();
    SQLite::Database db((folder / "db.sqlite").string(), SQLite::OPEN_READWRITE);
    for (auto _ : state)
        SQLite::Statement(db, "UPDATE Companies SET Energy = 75 WHERE CID = 1").exec();
    fs::remove_all(folder);
}
BENCHMARK(BM_SameStatement_HeldConnection)->Unit(benchmark::kMicrosecond);

void BM_GetVehicleParts_200Vehicles(benchmark::State& state) {
    DbManager db(SaveWith200Vehicles().string(), PackagedDb());
    db.CreateDatabase();
    int id = 0;
    for (auto _ : state) {
        auto v = std::make_shared<VehicleModel>();
        v->_id = 1 + id++ % kVehicles;
        benchmark::DoNotOptimize(db.GetVehicleParts(v));
    }
}
BENCHMARK(BM_GetVehicleParts_200Vehicles)->Unit(benchmark::kMicrosecond);

void BM_GetVehiclesForSellParts_200Vehicles(benchmark::State& state) {
    DbManager db(SaveWith200Vehicles().string(), PackagedDb());
    db.CreateDatabase();
    size_t kept = 0;
    for (auto _ : state)
        kept = db.GetVehiclesForSellParts(1).size();
    state.counters["kept"] = static_cast<double>(kept);
}
BENCHMARK(BM_GetVehiclesForSellParts_200Vehicles)->Unit(benchmark::kMillisecond);

// The reads the yard restore makes on this save (eight spots and five ramps with a vehicle,
// the ramps' vehicles with their parts and scans), standing in until the restore itself lands.
void RestoreReads(DataManager& hub) {
    DbManager& db = *hub.dbManager;
    hub.VehiclePress = db.GetVehiclePress(1);
    for (auto& spot : db.GetParkingSlots(1))
        if (spot->Vehicle_Catalogue_ID > 0)
            benchmark::DoNotOptimize(db.GetVehicle(spot->Vehicle_Catalogue_ID, spot->Vehicles_id, 1));
    for (auto& ramp : db.GetRamps(1)) {
        if (ramp->VehicleId <= 0)
            continue;
        auto v = db.GetVehicle(ramp->VehicleId, ramp->Vehicles_id, 1);
        db.GetVehicleParts(v);
        benchmark::DoNotOptimize(db.GetFoundVehicleWarehouseItems(ramp->Vehicles_id));
        benchmark::DoNotOptimize(db.GetRunningRepairScanner(1, ramp->_id));
    }
}

// Awake of the hub on the 200-vehicle save: catalogue from the assets, preferences, database,
// item index, company load and the restore's reads.
void BM_StartUp_200Vehicles(benchmark::State& state) {
    const fs::path save = SaveWith200Vehicles();
    Paths paths = Paths::current();
    paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
    Paths::setCurrent(paths);
    log::setConsoleLevel(log::Level::Warn);
    std::vector<std::pair<std::string, double>> stages;
    bool ok = true;
    for (auto _ : state) {
        PlayerData::Release();
        Scene scene;
        auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(save);
        hub->SetPackagedDatabase(PackagedDb());
        hub->yardRestoreStage = [hub] { RestoreReads(*hub); };
        scene.start();
        ok = ok && hub->StartupComplete();
        stages = hub->StageTimes();
    }
    if (!ok)
        state.SkipWithError("the start-up stopped");
    for (auto& [name, ms] : stages)
        state.counters[name + " ms"] = ms;
}
BENCHMARK(BM_StartUp_200Vehicles)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

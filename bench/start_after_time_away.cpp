// The start of the game on a full yard after time away: `rustmere --headless` spawned on a
// save whose company last played a minute ago, or a year ago. The yard: level 16, all eight
// parking spots bought with a vehicle on each, all five ramps with a vehicle being taken apart
// (its dismantling begun at the last login), three bodies in the press's jobs and six stripped
// vehicles in the parts-sales building, no energy left. A year away finishes every part on
// every ramp (drawing the found items of each body), every press job, the deliveries and the
// energy; a minute finishes next to nothing. The goal: a year no slower than a minute.
//
//   StartAfter/60          spawn to exit, a minute after the last login (the save copied
//   StartAfter/31536000    afresh before each start, untimed); the same a year after
//
// Each also reports, from one more start (untimed), its durable writes (commits and files
// renamed over their old copies, counted by the game's own write trace) as "writes", and the
// parts still being taken apart after it as "partsRunning" (most after a minute, 0 after a
// year: the credit was given).
#include "bench/support/BenchFolder.h"
#include "bench/support/GameProcess.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
#include "core/persistence/DbManager.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/popups/PopupsManager.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr rm::LocalDateTime kLastLogin = bench::kBenchStart;
constexpr int kSpots = 8;
constexpr int kRamps = 5;
constexpr int kPressJobs = 3;
constexpr int kStrippedForSale = 6;

// The full yard, made once through the save layer on the simulated clock at kLastLogin, and
// kept as the folder every start copies.
class FullYard {
  public:
    FullYard() : folder_(bench::FreshFolder("fullyard")) {
        const fs::path making = bench::FreshFolder("fullyard-making");
        {
            rm::Scene scene;
            rm::HeadlessRunner runner(scene, 60, bench::RunnerOptions(kLastLogin));
            rm::PlayerData::Release();
            rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
            paths.setDataDir(making);
            rm::Paths::setCurrent(paths);
            rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
            scene.createObject("PopupsManager")->addComponent<rm::PopupsManager>();
            auto* hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
            runner.runFrames(1);
            if (!hub->StartupComplete())
                throw std::runtime_error("the hub did not start: " + hub->StartupError());
            Fill(*hub);
        }
        rm::PlayerData::Release();
        for (const char* file : {"db.sqlite", "vx.bin"})
            fs::copy_file(making / file, folder_ / file);
        std::error_code ec;
        fs::remove_all(making, ec);
    }
    ~FullYard() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    FullYard(const FullYard&) = delete;
    FullYard& operator=(const FullYard&) = delete;

    const fs::path& folder() const { return folder_; }

  private:
    static void Fill(rm::DataManager& hub) {
        rm::DbManager& db = *hub.dbManager;
        const auto& vehicles = hub.Vehicles;
        auto vehicleNo = [&](int i) { return vehicles[static_cast<std::size_t>(i) % vehicles.size()]; };
        int next = 0;
        auto check = [](bool ok, const char* what) {
            if (!ok)
                throw std::runtime_error(std::string("the full yard could not be made: ") + what);
        };
        check(db.UpdateLevel(16, 1) >= 0, "level");
        // Starting a dismantle is a player action that takes energy; the yard's last player
        // had plenty, and the save is left at none below.
        hub.company->Level = 16;
        hub.company->Energy = 1000000;
        for (int spot = 2; spot <= kSpots; ++spot)
            check(db.BuyParkingSlot(spot, 1) != nullptr, "spot");
        for (int ramp = 2; ramp <= kRamps; ++ramp)
            check(db.BuyRamp(ramp, 1) >= 0, "ramp");
        for (int spot = 1; spot <= kSpots; ++spot)
            check(db.BuyVehicle(vehicleNo(next++)->id, 1, 500, spot) != nullptr, "parked vehicle");
        for (int ramp = 1; ramp <= kRamps; ++ramp) {
            auto vm = db.BuyVehicle(vehicleNo(next++)->id, 1, 700, 0);
            check(vm && db.MoveVehicleToRamp(*vm, 0, ramp) >= 0, "vehicle on a ramp");
            check(hub.StartVehicleDetach(vm), "dismantling");
        }
        // Stripped vehicles: the first ones' bodies go to the press, the others wait for sale.
        for (int i = 0; i < kPressJobs + kStrippedForSale; ++i) {
            auto vm = db.BuyVehicle(vehicleNo(next++)->id, 1, 300, 0);
            check(vm != nullptr, "stripped vehicle");
            for (int type = rm::Vehicle::ENGINE_ID; type <= rm::Vehicle::BODY_ID; ++type)
                check(db.AddPartToDetach(1, vm->_id, 100, 0.5f, type, 0) >= 0, "part");
            db.GetVehicleParts(vm);
            for (int type = rm::Vehicle::ENGINE_ID; type <= rm::Vehicle::BODY_ID; ++type)
                check(db.CollectVehiclePart(1, **vm->PartField(type)) >= 0, "collected part");
        }
        const auto press = db.GetVehiclePress(1);
        const auto bodies = db.GetVehiclePartsForPressJob(1);
        check(press && static_cast<int>(bodies.size()) >= kPressJobs, "bodies");
        for (int i = 0; i < kPressJobs; ++i)
            check(db.AddPressJob(*press, *bodies[static_cast<std::size_t>(i)]) >= 0, "press job");
        check(db.UpdateEnergy(0, 1) >= 0, "energy");
    }

    fs::path folder_;
};

// One start of the game on a copy of the yard: status 0, or a message.
class Start {
  public:
    Start(const fs::path& yard, std::int64_t away) : yard_(yard) {
        data_ = bench::FreshFolder("away-start");
        script_ = data_.parent_path() / (data_.filename().string() + ".rms");
        // A few frames: the start's stages run over the first ones.
        std::ofstream(script_) << "wait 0.5\nquit\n";
        const auto when =
            rm::WallClock::fromSeconds(static_cast<double>(rm::WallClock::toSeconds(kLastLogin) + away));
        args_ = {bench::GameBinary().string(),
                 "--headless",
                 "--data-dir",
                 data_.string(),
                 "--script",
                 script_.string(),
                 "--now",
                 rm::WallClock::format(when),
                 "--seed",
                 "1"};
    }
    ~Start() {
        std::error_code ec;
        fs::remove_all(data_, ec);
        fs::remove(script_, ec);
    }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    void Reset() const {
        std::error_code ec;
        fs::remove_all(data_, ec);
        fs::create_directories(data_);
        fs::copy(yard_, data_, fs::copy_options::recursive);
    }

    // One start; empty when it went well, else why not.
    std::string Run(const std::vector<std::string>& env = {}) const { return bench::RunGame(args_, env); }

    // The durable writes of one start, from the game's write trace.
    long Writes() const {
        const fs::path trace = data_.parent_path() / (data_.filename().string() + "-trace");
        Reset();
        if (!Run({"RUSTMERE_WRITE_TRACE=" + trace.string()}).empty())
            return -1;
        std::ifstream in(trace / "writes.tsv");
        long lines = 0;
        for (std::string line; std::getline(in, line);)
            ++lines;
        std::error_code ec;
        fs::remove_all(trace, ec);
        return lines;
    }

    // The parts on the ramps whose timers still run, as the last start left the save.
    int PartsRunning() const {
        SQLite::Database db((data_ / "db.sqlite").string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT COUNT(*) FROM UnitParts WHERE SecondsToDetach > 0");
        return q.executeStep() ? q.getColumn(0).getInt() : -1;
    }

  private:
    fs::path yard_;
    fs::path data_;
    fs::path script_;
    std::vector<std::string> args_;
};

const FullYard& yard() {
    static const FullYard made;
    return made;
}

void StartAfter(benchmark::State& state) {
    if (!fs::exists(bench::GameBinary())) {
        state.SkipWithError(
            ("no game binary at " + bench::GameBinary().string() + "; build the rustmere target").c_str());
        return;
    }
    const Start start(yard().folder(), state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        start.Reset();
        state.ResumeTiming();
        if (const std::string why = start.Run(); !why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    state.counters["writes"] = static_cast<double>(start.Writes());
    state.counters["partsRunning"] = start.PartsRunning();
}
// A minute, a year.
BENCHMARK(StartAfter)->Arg(60)->Arg(31536000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace

BENCHMARK_MAIN();

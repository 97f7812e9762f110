// A start of the whole game on a full yard after time away: every parking spot and ramp owned,
// a vehicle parked on every spot and one being taken apart on every ramp, all started at the
// same moment. Started again a minute later nothing has finished; a year later every part of
// every ramp's vehicle has, each body has come off and drawn its found items. The restore
// stores all of that whole, so a year away should cost what a minute does.
//
//   restart/SECONDS    the game assembled on a copy of the full save, LoginTime that many
//                      seconds after the dismantling began, up to its first frame; counter
//                      `commits` is the durable writes of the save and the preferences that
//                      start made (each commit, each file renamed into place)
#include "bench/support/BenchFolder.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/model/ParkingSlotModel.h"
#include "core/model/ParkingSpot.h"
#include "core/model/Ramp.h"
#include "core/model/RampModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/io/DurableWrite.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/world/SpriteLibrary.h"
#include "game/GameAssembly.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/settings/Settings.h"
#include "ui/localisation/LocalisationSystem.h"
#include "yard/ramps/RampController.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Game {
    rm::Scene scene;
    rm::HeadlessRunner runner;
    std::unique_ptr<rm::game::GameAssembly> game;

    explicit Game(rm::LocalDateTime at) : runner(scene, 60, bench::RunnerOptions(at)) {
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        game = rm::game::GameAssembly::assemble(scene, rm::Settings{});
        runner.runFrames(1);
        if (const std::string e = game->startupError(); !e.empty())
            throw std::runtime_error("the game did not start: " + e);
    }
    ~Game() {
        game.reset();
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
    }
};

// Everything owned and busy at kBenchStart, stored; the game that stored it is closed after.
void FillSave() {
    Game g(bench::kBenchStart);
    rm::DataManager& hub = *g.game->hub();
    rm::DbManager& db = *hub.dbManager;
    hub.company->Level = 20;
    hub.company->Money = 1e7f;
    hub.company->Energy = 1000;
    const auto vehicle = hub.Vehicles.front();
    for (const auto& spot : hub.ParkingSpotEntries) {
        if (db.GetParkingSlot(spot->id, 1)->_id == 0)
            hub.BuyParkingSpot(*spot);
        auto vm = db.BuyVehicle(vehicle->id, 1, 300, spot->id);
        db.MoveVehicleToParkingSlot(vehicle->id, vm->_id, spot->id, 1);
    }
    for (rm::RampController* ramp : g.scene.findObjectsOfType<rm::RampController>(true)) {
        const rm::Ramp& entry = *ramp->ramp;
        if (db.GetRampById(entry.id, 1)->_id == 0)
            hub.BuyRamp(entry);
        hub.UpgradeRamp(entry, 3);
        auto vm = db.BuyVehicle(vehicle->id, 1, 300, 0);
        vm->vehicle = vehicle;
        db.MoveVehicleToRamp(*vm, 0, entry.id);
        if (!hub.StartVehicleDetach(vm))
            throw std::runtime_error("a ramp's vehicle could not be started");
    }
    hub.SaveCompany();
}

struct FullSave {
    fs::path saved = fs::path(bench::FreshFolder("restart-saved"));
    fs::path live = fs::path(bench::FreshFolder("restart-live"));
    rm::Paths before = rm::Paths::current();

    FullSave() {
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        Use(saved);
        FillSave();
        Use(live);
    }
    ~FullSave() {
        rm::Paths::setCurrent(before);
        std::error_code ec;
        fs::remove_all(saved, ec);
        fs::remove_all(live, ec);
    }
    static void Use(const fs::path& folder) {
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(folder);
        rm::Paths::setCurrent(paths);
    }
    // The live folder as the full save left it.
    void Reset() const {
        fs::remove_all(live);
        fs::copy(saved, live, fs::copy_options::recursive);
    }
};

void restart(benchmark::State& state) {
    FullSave save;
    const rm::LocalDateTime at = rm::WallClock::fromSeconds(
        static_cast<double>(rm::WallClock::toSeconds(bench::kBenchStart) + state.range(0)));
    long commits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        save.Reset();
        state.ResumeTiming();
        const long before = rm::durable::WriteCount();
        {
            Game g(at);
            benchmark::DoNotOptimize(g.game->hub());
        }
        commits = rm::durable::WriteCount() - before;
    }
    state.counters["commits"] = double(commits);
}

} // namespace

// A minute, a year.
BENCHMARK(restart)->Arg(60)->Arg(31536000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

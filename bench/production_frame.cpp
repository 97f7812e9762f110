// Per-frame cost of the busy yard (bench_yard_frame's: every spot and ramp owned and working)
// with the four production buildings at work as well: a water run and a cement run counting
// down with their clocks over the buildings, the solar panels on their minute clock, and the
// manufacture factory bought. The save is made on a first start and the game started again on
// it, so the runs come back through their buildings' start-up as a player's would.
//
//   tick               one scene tick at 60 fps (the runs' clocks step on one frame in 60)
//   tickAndDraw        the tick, then the world's and the interface's draw lists
//   stepFrame          only frames on which every clock takes its second (the clock set just
//                      short of the next whole second, untimed): the labels over the
//                      buildings are written and fitted anew
//   idleDraw           the draw lists alone, frame after frame with nothing changed: what the
//                      labels cost while they stand still
#include "bench/support/BusyYard.h"
#include "buildings/production/ProductionController.h"
#include "core/model/CementFactoryModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/production/ProductionRun.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int kLongPart = 1'000'000; // seconds: no part or run finishes while it runs
constexpr int kCid = 1;

// The four buildings bought and at work in the save of the current data folder.
void FillProductionSave() {
    bench::BenchGame g(bench::kBenchStart);
    rm::DbManager& db = *g.game->hub()->dbManager;
    auto water = db.BuyWaterTower(kCid);
    water->ManagerID = 1;
    water->ProductionCount = 10;
    water->ProductionDuration = water->ProductionDurationLeft = kLongPart;
    db.SetWaterTowerProduction(*water, kCid);
    auto cement = db.BuyCementFactory(kCid);
    cement->ManagerID = 3;
    cement->ProductionCount = 10;
    cement->ProductionDuration = cement->ProductionDurationLeft = kLongPart;
    db.SetCementProduction(*cement, kCid);
    db.BuySolarPanels(kCid);
    db.BuyManufactureFactory(kCid);
}

struct ProductionYard {
    fs::path folder;
    rm::Paths saved = rm::Paths::current();
    std::unique_ptr<bench::BenchGame> game;
    rm::DrawList world, ui;

    ProductionYard() {
        std::random_device rd;
        folder = fs::temp_directory_path() / ("rustmere-bench-production-" + std::to_string(rd()));
        fs::create_directories(folder);
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(folder);
        rm::Paths::setCurrent(paths);
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        bench::FillBusyYardSave(bench::kBenchStart, kLongPart);
        FillProductionSave();
        game = std::make_unique<bench::BenchGame>();
        int running = 0;
        for (rm::ProductionController* b : game->scene.findObjectsOfType<rm::ProductionController>(true))
            running += b->record && b->record->Running() && !b->ShownLabel().empty();
        if (running != 2)
            throw std::runtime_error("only " + std::to_string(running) + " runs came back with their clocks");
    }
    ~ProductionYard() {
        game.reset();
        rm::Paths::setCurrent(saved);
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void tick() { game->runner.runFrames(1); }
    void draw() {
        world.clear();
        ui.clear();
        rm::SceneRenderer::collectWorld(game->scene, world);
        rm::ui::collectDrawList(game->scene, ui);
        benchmark::DoNotOptimize(world.size() + ui.size());
    }
};

void tick(benchmark::State& state) {
    ProductionYard y;
    for (auto _ : state)
        y.tick();
}

void tickAndDraw(benchmark::State& state) {
    ProductionYard y;
    for (auto _ : state) {
        y.tick();
        y.draw();
    }
    state.counters["worldCommands"] = double(y.world.size());
    state.counters["uiCommands"] = double(y.ui.size());
}

void stepFrame(benchmark::State& state) {
    ProductionYard y;
    rm::EngineClock& clock = y.game->scene.clock();
    for (auto _ : state) {
        state.PauseTiming();
        const double next = std::floor(clock.time()) + 1;
        clock.advance(static_cast<float>(next - clock.time() - 0.001));
        state.ResumeTiming();
        y.tick();
        y.draw();
    }
}

void idleDraw(benchmark::State& state) {
    ProductionYard y;
    y.tick();
    for (auto _ : state)
        y.draw();
}

} // namespace

BENCHMARK(tick)->Unit(benchmark::kMicrosecond);
BENCHMARK(tickAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(stepFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(idleDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

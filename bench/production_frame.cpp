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
//                      buildings are written and their pills fitted anew
//   stepFrameAndDraw   the same with the frame's draw lists
//   idleDraw           the draw lists alone, frame after frame with nothing changed: what the
//                      labels cost while they stand still
#include "bench/support/BusyYardSession.h"
#include "buildings/production/ProductionController.h"
#include "core/model/CementFactoryModel.h"
#include "core/model/WaterTowerModel.h"
#include "core/production/ProductionRun.h"

#include <benchmark/benchmark.h>
#include <stdexcept>
#include <string>

namespace {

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

struct ProductionYard : bench::BusyYardSession {
    ProductionYard() : bench::BusyYardSession("production", kLongPart, FillProductionSave) {
        int running = 0;
        for (rm::ProductionController* b : game->scene.findObjectsOfType<rm::ProductionController>(true))
            running += b->record && b->record->Running() && !b->ShownLabel().empty();
        if (running != 2)
            throw std::runtime_error("only " + std::to_string(running) + " runs came back with their clocks");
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
    for (auto _ : state) {
        y.toJustBeforeTheNextSecond(state);
        y.tick();
    }
}

void stepFrameAndDraw(benchmark::State& state) {
    ProductionYard y;
    for (auto _ : state) {
        y.toJustBeforeTheNextSecond(state);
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
BENCHMARK(stepFrameAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(idleDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

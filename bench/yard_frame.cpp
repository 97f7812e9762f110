// Per-frame cost of the whole yard as the game assembles it headless, late in a game: every
// parking spot and ramp owned, a vehicle parked on every spot and one being taken apart on
// every ramp (five countdowns running, each ramp following its own part on its bar). The save
// is made on a first start and the game started again on it, so the ramps come back through
// the yard restore as a player's would.
//
//   tick               one scene tick at 60 fps (the ramps' steps fall on one frame in 60)
//   tickAndDraw        the tick, then the world's and the interface's draw lists
//   stepFrame          only frames on which every ramp takes its second (the clock set just
//                      short of the next whole second, untimed)
#include "bench/support/BusyYardSession.h"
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
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"
#include "game/GameAssembly.h"
#include "game/scene/YardScene.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/settings/Settings.h"
#include "ui/localisation/LocalisationSystem.h"
#include "yard/ramps/RampController.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLongPart = 1'000'000; // seconds: no part finishes while the benchmark runs

struct BusyYard : bench::BusyYardSession {
    BusyYard() : bench::BusyYardSession("yard", kLongPart) {
        int busy = 0;
        for (rm::RampController* ramp : game->scene.findObjectsOfType<rm::RampController>(true))
            busy += ramp->vehicleModel && ramp->vehicleModel->DetachStarted == 1;
        if (busy < rm::game::YardScene::kMinRamps)
            throw std::runtime_error("only " + std::to_string(busy) + " ramps came back dismantling");
    }
};

void tick(benchmark::State& state) {
    BusyYard y;
    for (auto _ : state)
        y.tick();
}

void tickAndDraw(benchmark::State& state) {
    BusyYard y;
    for (auto _ : state) {
        y.tick();
        y.draw();
    }
    state.counters["worldCommands"] = double(y.world.size());
}

void stepFrame(benchmark::State& state) {
    BusyYard y;
    for (auto _ : state) {
        // Just short of the next whole second: the coming frame is a step for every ramp.
        y.toJustBeforeTheNextSecond(state);
        y.tick();
    }
}

} // namespace

BENCHMARK(tick)->Unit(benchmark::kMicrosecond);
BENCHMARK(tickAndDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(stepFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

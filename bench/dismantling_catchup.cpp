// The credit for time away to a vehicle being taken apart, as the yard restore gives it at
// start: a minute, an hour, a day and a year after dismantling began. The credit compares the
// time away with the running sums of the seven stored durations; it never walks the seconds,
// so a year costs what a minute does.
//
//   rule/SECONDS        which parts the time finishes (no database): the arithmetic alone
//   restoreCredit/SECONDS
//                       the hub's catch-up on a real save: the same rule plus the stored
//                       finish of each part it passes (a minute finishes none of this
//                       vehicle's parts, a year all seven) and the found-items check when the
//                       body comes off. The parts are put back between iterations, untimed.
//   startDetach         the hub's start of dismantling on a vehicle bought untimed: its seven
//                       part rows, the start and the energy taken; counter `commits` is the
//                       durable writes it made
#include "bench/support/BenchFolder.h"
#include "core/DataManager.h"
#include "core/DataManagerDismantling.h"
#include "core/PlayerData.h"
#include "core/dismantling/DismantlingRules.h"
#include "core/model/Company.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/io/DurableWrite.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/popups/PopupsManager.h"

#include <array>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr rm::LocalDateTime kStart{2024, 5, 6, 7, 8, 9};

struct HubOnSave {
    std::filesystem::path folder;
    rm::Scene scene;
    rm::HeadlessRunner runner;
    rm::DataManager* hub = nullptr;
    std::shared_ptr<rm::VehicleModel> vm;
    std::array<int, 7> full{};

    HubOnSave() : folder(bench::FreshFolder("catchup")), runner(scene, 60, bench::RunnerOptions(kStart)) {
        rm::PlayerData::Release();
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(folder);
        rm::Paths::setCurrent(paths);
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        scene.createObject("PopupsManager")->addComponent<rm::PopupsManager>();
        hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
        runner.runFrames(1);
        if (!hub->StartupComplete())
            throw std::runtime_error("the hub did not start: " + hub->StartupError());
        // The catalogue's largest vehicle, dismantling begun at kStart.
        vm = hub->dbManager->BuyVehicle(hub->Vehicles.back()->id, 1, 900, 0);
        if (!hub->StartVehicleDetach(vm))
            throw std::runtime_error("the vehicle could not be started");
        for (int type = rm::Vehicle::ENGINE_ID; type <= rm::Vehicle::BODY_ID; ++type)
            full[static_cast<std::size_t>(type - 1)] = (*vm->PartField(type))->SecondsToDetach;
    }
    ~HubOnSave() {
        rm::PlayerData::Release();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void PutPartsBack() {
        for (int type = rm::Vehicle::ENGINE_ID; type <= rm::Vehicle::BODY_ID; ++type)
            (*vm->PartField(type))->SecondsToDetach = full[static_cast<std::size_t>(type - 1)];
    }
};

rm::LocalDateTime After(std::int64_t seconds) {
    return rm::WallClock::fromSeconds(static_cast<double>(rm::WallClock::toSeconds(kStart) + seconds));
}

void rule(benchmark::State& state) {
    HubOnSave s;
    const double away = static_cast<double>(state.range(0));
    std::size_t finished = 0;
    for (auto _ : state) {
        auto parts = rm::DismantlingRules::PartsFinishedWhileAway(*s.vm, away);
        finished = parts.size();
        benchmark::DoNotOptimize(parts.data());
    }
    state.counters["partsFinished"] = double(finished);
}

void restoreCredit(benchmark::State& state) {
    HubOnSave s;
    s.hub->LoginTime = After(state.range(0));
    std::size_t finished = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.PutPartsBack();
        state.ResumeTiming();
        const rm::DetachAwayCredit credit = s.hub->CreditDetachTimeAway(s.vm);
        finished = credit.finishedPartTypes.size();
        benchmark::DoNotOptimize(finished);
    }
    state.counters["partsFinished"] = double(finished);
}

void startDetach(benchmark::State& state) {
    HubOnSave s;
    const int catalogueId = s.hub->Vehicles.back()->id;
    long commits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto vm = s.hub->dbManager->BuyVehicle(catalogueId, 1, 900, 0);
        s.hub->company->Energy = 1000;
        state.ResumeTiming();
        const long before = rm::durable::WriteCount();
        if (!s.hub->StartVehicleDetach(vm)) {
            state.SkipWithError("the vehicle could not be started");
            break;
        }
        commits = rm::durable::WriteCount() - before;
    }
    state.counters["commits"] = double(commits);
}

} // namespace

// A minute, an hour, a day, a year.
BENCHMARK(rule)->Arg(60)->Arg(3600)->Arg(86400)->Arg(31536000)->Unit(benchmark::kNanosecond);
BENCHMARK(restoreCredit)->Arg(60)->Arg(3600)->Arg(86400)->Arg(31536000)->Unit(benchmark::kMicrosecond);
BENCHMARK(startDetach)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();

// Cold start of the game: `rustmere --headless` spawned as a fresh process, from the spawn to
// its exit after the first frame (start-up of the game state on a fresh save, the whole game
// assembled and its files checked, one frame).
// Every iteration is a new process, so nothing is warm but the operating system's file cache.
// The goal is a median under 200 ms; run with --benchmark_repetitions=20 for the median.
//
//   ColdStartHeadless   the whole process, spawn to exit
//   InProcessStart      the same work inside this process (scene, headless platform, the game
//                       assembly on a fresh save, asset check, first frame), to tell the
//                       program's start from the loader's and the libraries' initialisers
#include "bench/support/GameProcess.h"
#include "core/PlayerData.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteLibrary.h"
#include "game/AssetCheck.h"
#include "game/GameAssembly.h"
#include "platform/headless/HeadlessRunner.h"
#include "services/settings/Settings.h"
#include "ui/localisation/LocalisationSystem.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

void BM_ColdStartHeadless(benchmark::State& state) {
    const fs::path bin = bench::GameBinary();
    if (!fs::exists(bin)) {
        state.SkipWithError(("no game binary at " + bin.string() + "; build the rustmere target").c_str());
        return;
    }
    const fs::path data = fs::temp_directory_path() / ("rustmere-bench-start-" + std::to_string(getpid()));
    const std::vector<std::string> args = {bin.string(),  "--headless", "--data-dir",
                                           data.string(), "--seed",     "1"};
    for (auto _ : state) {
        if (const std::string why = bench::RunGame(args); !why.empty()) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_ColdStartHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_InProcessStart(benchmark::State& state) {
    const fs::path data = fs::temp_directory_path() / ("rustmere-bench-inproc-" + std::to_string(getpid()));
    rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
    paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
    paths.setDataDir(data);
    rm::Paths::setCurrent(paths);
    rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
    for (auto _ : state) {
        // A fresh save each time, as the cold start has.
        state.PauseTiming();
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        state.ResumeTiming();
        {
            rm::Scene scene;
            rm::HeadlessRunner::Options o;
            o.assetsDir = RUSTMERE_ASSETS_DIR;
            rm::HeadlessRunner runner(scene, 60, o);
            auto game = rm::game::GameAssembly::assemble(scene, rm::Settings{});
            rm::game::checkSceneAssets(scene, rm::game::GameAssembly::sounds());
            runner.runFrames(1);
        }
        // Each start reads the drawings afresh, as a new process would.
        rm::SpriteLibrary::clearCache();
    }
    rm::PlayerData::Release();
    std::error_code ec;
    fs::remove_all(data, ec);
}
BENCHMARK(BM_InProcessStart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

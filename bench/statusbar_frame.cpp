// Per-frame cost of the status bar in a headless scene: the game-state hub on a fresh save,
// the popup hub, the canvas and the bar, on the headless platform's text metrics (DejaVu when
// the fonts load). A frame is one scene tick (the countdown and its label) followed by the
// user interface's draw list, as the desktop loop would hand it to the renderer.
//
//   steadyFrame        the countdown runs; its label text changes once a second
//   labelsEveryFrame   money, energy and points redrawn with new values every frame (each label
//                      laid out again), as the hub's change events do; the saves behind those
//                      events are the database's cost (bench_db_ops), not the bar's
//   refillStep         a frame on which the refill step runs (the company save included)
#include "bench/support/BenchFolder.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/popups/PopupsManager.h"
#include "ui/statusbar/EnergyManager.h"
#include "ui/statusbar/StatusBarPrefab.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

namespace {

struct StatusBarScene {
    std::filesystem::path folder;
    rm::Scene scene;
    rm::HeadlessRunner runner;
    rm::DrawList list;
    rm::DataManager* hub = nullptr;
    rm::EnergyManager* bar = nullptr;

    StatusBarScene() : folder(bench::FreshFolder("statusbar")), runner(scene, 60, bench::RunnerOptions()) {
        rm::PlayerData::Release();
        // The real catalogue and sprites; the save in a folder of its own.
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(folder);
        rm::Paths::setCurrent(paths);
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        scene.createObject("PopupsManager")->addComponent<rm::PopupsManager>();
        hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
        rm::GameObject* canvas = rm::ui::Builder::canvas(scene, "CanvasUI");
        bar = rm::StatusBarPrefab::Build(canvas);
        runner.runFrames(2); // start-up and the first layout
        if (!hub->StartupComplete() || !bar)
            throw std::runtime_error("the status bar scene did not start: " + hub->StartupError());
    }
    ~StatusBarScene() {
        rm::PlayerData::Release();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void frame() {
        runner.runFrames(1);
        list.clear();
        rm::ui::collectDrawList(scene, list);
        benchmark::DoNotOptimize(list.commands().data());
    }
};

void steadyFrame(benchmark::State& state) {
    StatusBarScene s;
    for (auto _ : state)
        s.frame();
    state.counters["commands"] = double(s.list.size());
}

void labelsEveryFrame(benchmark::State& state) {
    StatusBarScene s;
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        s.bar->SetMoneyLabel(500 + tick % 1000 * 12.5);
        s.bar->SetEnergyLabel(tick % 80);
        s.hub->company->Points = tick % 40;
        s.bar->SetLevelLabel(s.hub->company->Level);
        s.frame();
    }
}

void refillStep(benchmark::State& state) {
    StatusBarScene s;
    for (auto _ : state) {
        state.PauseTiming();
        s.bar->timer = -1; // the step is due on the next frame
        state.ResumeTiming();
        s.frame();
    }
}

} // namespace

BENCHMARK(steadyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(labelsEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(refillStep)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

#pragma once
// A busy yard played in a data folder of its own: the save made on a first start (every spot
// and ramp at work, and whatever `more` adds to it), the game started again on it, and the
// frame's two draw lists. The yard benchmarks time its tick and its drawing.
#include "bench/support/BusyYard.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace bench {

struct BusyYardSession {
    std::filesystem::path folder;
    rm::Paths saved = rm::Paths::current();
    std::unique_ptr<BenchGame> game;
    rm::DrawList world, ui;

    // `partSeconds` as for FillBusyYardSave; `more` adds to the save before the second start.
    BusyYardSession(const std::string& tag, int partSeconds, const std::function<void()>& more = {}) {
        folder = FreshFolder(tag);
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(folder);
        rm::Paths::setCurrent(paths);
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        FillBusyYardSave(kBenchStart, partSeconds);
        if (more)
            more();
        game = std::make_unique<BenchGame>();
    }
    ~BusyYardSession() {
        game.reset();
        rm::Paths::setCurrent(saved);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    BusyYardSession(const BusyYardSession&) = delete;
    BusyYardSession& operator=(const BusyYardSession&) = delete;

    void tick() { game->runner.runFrames(1); }
    void draw() {
        world.clear();
        ui.clear();
        rm::SceneRenderer::collectWorld(game->scene, world);
        rm::ui::collectDrawList(game->scene, ui);
        benchmark::DoNotOptimize(world.size() + ui.size());
    }
    // Untimed: the clock just short of the next whole second, so that the coming frame is a
    // step for every clock that counts whole seconds.
    void toJustBeforeTheNextSecond(benchmark::State& state) {
        state.PauseTiming();
        rm::EngineClock& clock = game->scene.clock();
        const double next = std::floor(clock.time()) + 1;
        clock.advance(static_cast<float>(next - clock.time() - 0.001));
        state.ResumeTiming();
    }
};

} // namespace bench

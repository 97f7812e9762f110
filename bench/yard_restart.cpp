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
#include "bench/support/BusyYard.h"
#include "engine/io/DurableWrite.h"
#include "engine/io/Paths.h"
#include "engine/time/WallClock.h"
#include "engine/world/SpriteLibrary.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <optional>

namespace {

namespace fs = std::filesystem;

struct FullSave {
    fs::path saved = fs::path(bench::FreshFolder("restart-saved"));
    fs::path live = fs::path(bench::FreshFolder("restart-live"));
    rm::Paths before = rm::Paths::current();

    FullSave() {
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        Use(saved);
        bench::FillBusyYardSave(bench::kBenchStart, std::nullopt);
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
            bench::BenchGame g(at);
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

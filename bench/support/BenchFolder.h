#pragma once
// What every benchmark scene starts from: a save folder of its own under the system's
// temporary folder, and the headless runner on the real assets with the clock at a fixed
// local time, so that each run reads and writes the same things.
#include "engine/time/WallClock.h"
#include "platform/headless/HeadlessRunner.h"

#include <filesystem>
#include <random>
#include <string>

namespace bench {

inline constexpr rm::LocalDateTime kBenchStart{2024, 5, 6, 7, 8, 9};

// An empty folder named after the benchmark, made now; the caller removes it.
inline std::filesystem::path FreshFolder(const std::string& tag) {
    std::random_device rd;
    auto p = std::filesystem::temp_directory_path() / ("rustmere-bench-" + tag + "-" + std::to_string(rd()));
    std::filesystem::create_directories(p);
    return p;
}

inline rm::HeadlessRunner::Options RunnerOptions(rm::LocalDateTime start = kBenchStart) {
    rm::HeadlessRunner::Options o;
    o.assetsDir = RUSTMERE_ASSETS_DIR;
    o.start = start;
    return o;
}

} // namespace bench

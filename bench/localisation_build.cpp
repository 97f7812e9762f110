// The translation table at start-up: the eleven language maps built from our table (the work
// of the start-up's localisation stage), the same with the file read, and one lookup.
#include "core/Utils.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "ui/localisation/CSVLoader.h"
#include "ui/localisation/LocalisationSystem.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kTable = std::filesystem::path(RUSTMERE_ASSETS_DIR) / "localisation.csv";

void Quiet() {
    rm::Utils::debugMode = false;
    rm::log::setConsoleLevel(rm::log::Level::Error);
}

void BM_BuildElevenMaps(benchmark::State& state) {
    Quiet();
    rm::CSVLoader loader;
    loader.LoadText(rm::io::readFile(kTable));
    std::size_t keys = 0;
    for (auto _ : state) {
        for (const auto& language : rm::LocalisationSystem::Languages) {
            auto map = loader.GetDictionaryValues(language.code);
            keys = map.size();
            benchmark::DoNotOptimize(map);
        }
    }
    state.counters["keys"] = static_cast<double>(keys);
    state.counters["table_bytes"] = static_cast<double>(loader.csvFile.size());
}
BENCHMARK(BM_BuildElevenMaps)->Unit(benchmark::kMicrosecond);

// What the start-up stage pays: read the file, build the maps.
void BM_InitFromFile(benchmark::State& state) {
    Quiet();
    for (auto _ : state) {
        rm::LocalisationSystem::Reset();
        rm::LocalisationSystem::SetResourceFile(kTable);
        rm::LocalisationSystem::Init();
        benchmark::DoNotOptimize(rm::LocalisationSystem::localisedRU.size());
    }
    rm::LocalisationSystem::Reset();
}
BENCHMARK(BM_InitFromFile)->Unit(benchmark::kMicrosecond);

void BM_Lookup(benchmark::State& state) {
    Quiet();
    rm::LocalisationSystem::Reset();
    rm::LocalisationSystem::SetResourceFile(kTable);
    rm::LocalisationSystem::Init();
    rm::LocalisationSystem::language = rm::LocalisationSystem::Language::Russian;
    for (auto _ : state)
        benchmark::DoNotOptimize(rm::LocalisationSystem::GetLocalisedValue("upgrade_parking_spot_message"));
    rm::LocalisationSystem::Reset();
}
BENCHMARK(BM_Lookup);

} // namespace

BENCHMARK_MAIN();

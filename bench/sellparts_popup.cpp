// The cost of opening the parts-sales popup on a full yard: 60 stripped vehicles in the save
// (a level-10 building), the real catalogue, sprites and translation table, the headless
// platform's text metrics. One opening is the building's tap (the vehicles and their parts
// read from the save, the popup shown, 60 rows made and laid out) and the frame that draws
// it; the close after it is not timed.
//
//   OpenWith60Vehicles    the whole opening, as the player taps the building
//   ReadVehicles60        the save's part of it alone (GetVehiclesForSellParts)
//   OpenWithVehicles/N    the whole opening with N vehicles stored (100, 1000): a long-played
//                         save; each vehicle's parts are read by its id, which the index on
//                         UnitParts(UID) answers without reading every part of the save
//   ReadVehicles/N        the save's part of that opening alone
#include "bench/support/BenchYard.h"
#include "buildings/sellparts/PopupController_SellVehicleParts.h"
#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/persistence/UnitOfWork.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int kVehicles = 60;

struct SellPartsScene : bench::BenchYard {
    rm::SellVehiclePartsController* building = nullptr;
    int vehicles = 0;

    explicit SellPartsScene(int count = kVehicles)
        : BenchYard("sellparts", rm::game::GameFeatures().only({"sellParts"}),
                    rm::game::GameFeatures().only({"sellParts"})),
          vehicles(count) {
        building = yard->buildings.at("SellVehicleParts")->getComponent<rm::SellVehiclePartsController>();
        // Every part made and collected: the six to sell and the body for the press. One unit
        // of work, so that a thousand vehicles are stored in one commit rather than fifteen
        // thousand.
        {
            rm::UnitOfWork unit(*hub->dbManager);
            for (int i = 0; i < count; ++i)
                AddDismantled(VehicleNo(i), 1, rm::Vehicle::BODY_ID);
            if (!unit.Commit())
                throw std::runtime_error("the stripped vehicles were not stored");
        }
        if (static_cast<int>(hub->GetVehiclesForSellParts().size()) != count)
            throw std::runtime_error("the stripped vehicles were not stored");
    }
};

void Open(benchmark::State& state, SellPartsScene& s) {
    for (auto _ : state) {
        s.building->OnClick();
        s.frame();
        state.PauseTiming();
        auto* p = s.popups->GetPopupController<rm::PopupController_SellVehicleParts>(
            rm::PopupType::SellVehicleParts);
        if (!p || static_cast<int>(p->rows().size()) != s.vehicles)
            state.SkipWithError("the popup did not list every vehicle");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
}

void OpenWith60Vehicles(benchmark::State& state) {
    SellPartsScene s;
    Open(state, s);
}
BENCHMARK(OpenWith60Vehicles)->Unit(benchmark::kMillisecond);

void ReadVehicles60(benchmark::State& state) {
    SellPartsScene s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->GetVehiclesForSellParts());
}
BENCHMARK(ReadVehicles60)->Unit(benchmark::kMillisecond);

void OpenWithVehicles(benchmark::State& state) {
    SellPartsScene s(static_cast<int>(state.range(0)));
    Open(state, s);
}
BENCHMARK(OpenWithVehicles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void ReadVehicles(benchmark::State& state) {
    SellPartsScene s(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->GetVehiclesForSellParts());
}
BENCHMARK(ReadVehicles)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The cost of opening the vehicle press popup with a full storage: 60 bodies waiting in the
// save (storage level 10), three jobs, the real catalogue, sprites and translation table, the
// headless platform's text metrics. One opening is the press's tap (the jobs and the storage
// read from the save, the popup shown, the job rows made and laid out) and the frame that
// draws it; the close after it is not timed.
//
//   OpenWith60Stored      the whole opening, as the player taps the press
//   BodyListWith60        the popup open, "add to press": the 60 body rows and their frame
//   CountStored60         the storage count alone (the labels and the ramp's space check)
//   ReadBodies60          the save's part of the body list alone (GetVehiclesForPress)
#include "bench/support/BenchYard.h"
#include "buildings/press/CarBalerController.h"
#include "buildings/press/PopupController_VehiclePress.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int kStored = 60;
constexpr int kJobs = 3;

struct PressScene : bench::BenchYard {
    rm::CarBalerController* press = nullptr;

    PressScene()
        : BenchYard("press", rm::game::GameFeatures().only({"warehouse", "press"}),
                    rm::game::GameFeatures().only({"press"})) {
        press = dynamic_cast<rm::CarBalerController*>(hub->VehiclePressBuilding);
        if (!press)
            throw std::runtime_error("the yard has no press");
        auto model = hub->GetVehiclePress();
        model->StorageLevel = 10; // 60 bodies
        hub->dbManager->CreateCommand("UPDATE VehiclePress SET StorageLevel=10");
        for (int i = 0; i < kStored + kJobs; ++i)
            AddDismantled(VehicleNo(i), rm::Vehicle::BODY_ID, rm::Vehicle::BODY_ID);
        for (int i = 0; i < kJobs; ++i)
            hub->AddVehicleToPressJob(*hub->GetVehiclesForPress().front());
        if (hub->CountTotalVehiclesForVehiclePress() != kStored)
            throw std::runtime_error("the waiting bodies were not stored");
    }
};

void OpenWith60Stored(benchmark::State& state) {
    PressScene s;
    for (auto _ : state) {
        s.press->OnClick();
        s.frame();
        state.PauseTiming();
        auto* p = rm::PopupController_VehiclePress::Shown();
        if (!p || p->jobRows().size() != kJobs)
            state.SkipWithError("the popup did not list every job");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWith60Stored)->Unit(benchmark::kMillisecond);

void BodyListWith60(benchmark::State& state) {
    PressScene s;
    s.press->OnClick();
    s.frame();
    auto* p = rm::PopupController_VehiclePress::Shown();
    if (!p) {
        state.SkipWithError("the popup did not open");
        return;
    }
    for (auto _ : state) {
        // Past the overlay: the running jobs would otherwise cover the list.
        p->OnClickAddToPress();
        p->UnlockOverlay->setActive(false);
        p->PopulateWithVehiclesForPressJobs();
        s.frame();
        state.PauseTiming();
        if (p->vehicleRows().size() != kStored)
            state.SkipWithError("the popup did not list every body");
        p->OnClickCancelAddToPress();
        s.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BodyListWith60)->Unit(benchmark::kMillisecond);

void CountStored60(benchmark::State& state) {
    PressScene s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->CountTotalVehiclesForVehiclePress());
}
BENCHMARK(CountStored60)->Unit(benchmark::kMillisecond);

void ReadBodies60(benchmark::State& state) {
    PressScene s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->GetVehiclesForPress());
}
BENCHMARK(ReadBodies60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

// The cost of the showroom full at level 15: 84 vehicles on display, a third of them selling, a
// third sold and a third waiting, on the real catalogue, sprites and translation table and the
// headless platform's text metrics.
//
//   OpenWith84Vehicles    the building's tap (the record and the rows read from the save, merged
//                         with the ones it holds, the popup shown, 84 rows made and laid out) and
//                         the frame that draws it
//   TickWith84Selling     one whole second of the game clock with the popup open and 84 sales
//                         counting: the building's tick and every row's new countdown
//   SpaceCheck            the room test alone, as the ramp's send button asks it
#include "bench/support/BenchYard.h"
#include "core/model/Company.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "yard/showroom/PopupController_Showroom.h"
#include "yard/showroom/ShowRoomController.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace {

constexpr int kLevel = 15;
constexpr int kVehicles = 84;

struct ShowroomScene : bench::BenchYard {
    rm::ShowRoomController* showroom = nullptr;

    // `selling`: every row counting a long sale; otherwise a third selling, sold and waiting.
    explicit ShowroomScene(bool selling)
        : BenchYard("showroom", rm::game::GameFeatures().only({"showroom"}),
                    rm::game::GameFeatures().only({"showroom"})) {
        showroom = scene.findObjectOfType<rm::ShowRoomController>(true);
        if (!showroom)
            throw std::runtime_error("the yard has no showroom");
        const int cid = hub->company->CID;
        hub->dbManager->BuyShowroom(cid);
        hub->dbManager->CreateCommand(
            fmt::format("UPDATE ShowRoom SET Level = {} WHERE CID = {}", kLevel, cid));
        showroom->showroomModel = hub->GetShowroomModel();
        for (int i = 0; i < kVehicles; ++i) {
            const rm::Vehicle& v = VehicleNo(i);
            auto vm = hub->dbManager->BuyVehicle(v.id, 1, 1000, cid);
            rm::ShowroomVehicle row;
            row.ShowroomID = showroom->showroomModel->_id;
            row.UID = vm->_id;
            const int kind = selling ? 0 : i % 3;
            if (kind != 2) {
                row.SellPrice = rm::DataManager::ShowroomSalePrice(v.maxPrice);
                row.SecondsToSell = 86400;
                row.SecondsToSellLeft = kind == 0 ? 86400 : 0;
            }
            hub->dbManager->AddVehicleToShowroom(row);
        }
        showroom->ReadVehicles();
        if (static_cast<int>(showroom->vehicles.size()) != kVehicles)
            throw std::runtime_error("the showroom did not read its 84 rows");
    }
    rm::PopupController_Showroom* shown() const { return rm::PopupController_Showroom::Shown(); }
};

void OpenWith84Vehicles(benchmark::State& state) {
    ShowroomScene s(false);
    for (auto _ : state) {
        s.showroom->OnClick();
        s.frame();
        state.PauseTiming();
        const rm::PopupController_Showroom* p = s.shown();
        if (!p || static_cast<int>(p->rows().size()) != kVehicles)
            state.SkipWithError("the popup did not list every vehicle");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
    state.counters["vehicles"] = kVehicles;
}
BENCHMARK(OpenWith84Vehicles)->Unit(benchmark::kMillisecond);

void TickWith84Selling(benchmark::State& state) {
    ShowroomScene s(true);
    s.showroom->OnClick();
    s.frame();
    if (!s.shown()) {
        state.SkipWithError("the popup did not open");
        return;
    }
    const int frames = static_cast<int>(rm::HeadlessRunner::framesFor(1.0, 60));
    for (auto _ : state) {
        // A whole second of frames holds exactly one tick; the other frames are the idle cost.
        for (int i = 0; i < frames; ++i)
            s.frame();
    }
    state.counters["vehicles"] = kVehicles;
}
BENCHMARK(TickWith84Selling)->Unit(benchmark::kMillisecond);

void SpaceCheck(benchmark::State& state) {
    ShowroomScene s(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->HasShowroomBuilding_AvailableSpace());
}
BENCHMARK(SpaceCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

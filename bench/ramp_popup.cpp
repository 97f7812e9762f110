// The cost of the ramp popup on the real catalogue, sprites and translation table with the
// headless platform's text metrics. One opening is the ramp's tap (the popup raised and
// filled) and the frame that draws it; the close after it is not timed.
//
//   OpenDismantling     a vehicle being taken apart: seven bars with their finish prices
//   OpenScannerList     a company at level 6 with the repair institute: the list read from
//                       the save and its five rows made
//   OpenRepairPanel     a diagnosed vehicle: its nine needs read from the save, the six parts'
//                       material rows with the stock of each, and the repair buttons
//   RampStepWhileShown  one of the ramp's once-a-second steps reaching the shown popup
#include "bench/support/BenchYard.h"
#include "core/model/Company.h"
#include "core/model/RampModel.h"
#include "core/model/RepairNeedTable.h"
#include "core/model/UnitPartModel.h"
#include "core/model/WarehouseItemModel.h"
#include "engine/event/Event.h"
#include "yard/ramps/PopupController_Ramp.h"
#include "yard/repair/PanelController_Repair.h"
#include "yard/repair/Row_RepairItem.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

using Action = rm::PopupController_Ramp::OnClickManageRamp;

// The popup is opened straight from a ramp record of its own, so the yard needs none of its
// controllers.
struct RampPopupScene : bench::BenchYard {
    rm::RampModel ramp;
    rm::Event<int, float> tick;
    std::shared_ptr<rm::VehicleModel> vm;

    RampPopupScene() : BenchYard("ramp-popup", rm::game::GameFeatures().only({"ramps"}), {}) {
        ramp._id = 1;
        vm = std::make_shared<rm::VehicleModel>();
        vm->_id = 1;
        vm->vehicle = hub->Vehicles.front();
        vm->BuyPrice = 150;
    }

    void Dismantling() {
        vm->DetachStarted = 1;
        for (int type = 1; type <= rm::PopupController_Ramp::kPartCount; ++type) {
            auto part = std::make_shared<rm::UnitPartModel>();
            part->UnitPartTypeId = type;
            part->SecondsToDetach = 30;
            vm->AttachPart(part);
        }
    }
    rm::PopupController_Ramp* Open() {
        rm::GameObject* root = rm::OpenManageRamp(vm, &ramp, nullptr, tick, [](Action) {});
        return root ? root->getComponent<rm::PopupController_Ramp>() : nullptr;
    }
};

void OpenDismantling(benchmark::State& state) {
    RampPopupScene s;
    s.Dismantling();
    for (auto _ : state) {
        if (!s.Open())
            state.SkipWithError("the popup did not open");
        s.frame();
        state.PauseTiming();
        s.popups->CloseAll();
        s.frame();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenDismantling)->Unit(benchmark::kMillisecond);

void OpenScannerList(benchmark::State& state) {
    RampPopupScene s;
    s.hub->company->Level = 6;
    s.hub->dbManager->BuyRepairInstitute(s.hub->company->CID);
    s.hub->dbManager->AddRepairScanner(s.hub->company->CID, 2, 1);
    for (auto _ : state) {
        rm::PopupController_Ramp* p = s.Open();
        s.frame();
        state.PauseTiming();
        if (!p || p->scannerRows().size() != s.hub->InstituteUpgrades.size())
            state.SkipWithError("the popup did not list every scanner kind");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
}
BENCHMARK(OpenScannerList)->Unit(benchmark::kMillisecond);

void OpenRepairPanel(benchmark::State& state) {
    RampPopupScene s;
    s.hub->company->Level = 6;
    s.hub->dbManager->BuyRepairInstitute(s.hub->company->CID);
    // The parts the needs name, in memory as the ramp holds them, and the needs a scan stored.
    for (int type = 1; type <= rm::PopupController_Ramp::kPartCount; ++type) {
        auto part = std::make_shared<rm::UnitPartModel>();
        part->UnitPartId = 100 + type;
        part->UnitPartTypeId = type;
        part->DamagePercent = 0.5f;
        s.vm->AttachPart(part);
    }
    for (const rm::RepairNeed& need : rm::RepairNeedTable::Needs()) {
        s.hub->AddScannerResult(s.vm->_id, 100 + need.partType, 1, need.MaterialId(), need.needed);
        rm::WarehouseItemModel held;
        held.ItemID = need.MaterialId();
        held.ItemCount = 10;
        s.hub->UpdateWarehouseItemQuantity(held);
    }
    for (auto _ : state) {
        rm::PopupController_Ramp* p = s.Open();
        s.frame();
        state.PauseTiming();
        if (!p || !p->repairPanel || p->repairPanel->ItemRows(rm::Vehicle::BODY_ID).size() != 2)
            state.SkipWithError("the popup did not show the repair panel with its rows");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
}
BENCHMARK(OpenRepairPanel)->Unit(benchmark::kMillisecond);

void RampStepWhileShown(benchmark::State& state) {
    RampPopupScene s;
    s.Dismantling();
    if (!s.Open()) {
        state.SkipWithError("the popup did not open");
        return;
    }
    float value = 0;
    for (auto _ : state) {
        s.tick.invoke(1, value);
        value = value < 10 ? value + 1 : 0;
    }
}
BENCHMARK(RampStepWhileShown)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

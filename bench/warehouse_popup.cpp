// The cost of the warehouse with every item kind of the catalogue in stock: the real
// catalogue, sprites and translation table on the headless platform's text metrics. An
// opening is the building's tap (the stock rows and the stock count read from the save, the
// popup shown, one row per kind made and laid out) and the frame that draws it.
//
//   OpenWithEveryKind     the whole opening, as the player taps the warehouse
//   SellOneUnit           the row's sell button, the market drawn, one unit sold (the priced
//                         write, the row and labels redrawn) and the market closed
//   SpaceCheck            the space test alone, as every found item and press output asks it
#include "bench/support/BenchYard.h"
#include "buildings/market/PopupController_BuySell_Item.h"
#include "buildings/warehouse/PopupController_Warehouse.h"
#include "buildings/warehouse/Row_WarehouseItem.h"
#include "buildings/warehouse/WarehouseController.h"
#include "core/model/WarehouseItem_SO.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

struct WarehouseScene : bench::BenchYard {
    rm::WarehouseController* warehouse = nullptr;
    int kinds = 0;

    WarehouseScene()
        : BenchYard("warehouse", rm::game::GameFeatures().only({"warehouse", "market"}),
                    rm::game::GameFeatures().only({"warehouse"})) {
        warehouse = scene.findObjectOfType<rm::WarehouseController>(true);
        if (!warehouse)
            throw std::runtime_error("the yard has no warehouse");
        for (const auto& item : hub->WarehouseItem_SOs) {
            if (!item || item->ID <= 0)
                continue;
            // Enough of each that the sales of a long run never empty a row.
            hub->UpdateWarehouseItemQuantity(item->ID, 1000000);
            ++kinds;
        }
    }
    rm::PopupController_Warehouse* shown() const {
        rm::GameObject* root = popups->GetPopup(rm::PopupType::Warehouse);
        return root && root->activeSelf() ? root->getComponent<rm::PopupController_Warehouse>() : nullptr;
    }
};

void OpenWithEveryKind(benchmark::State& state) {
    WarehouseScene s;
    for (auto _ : state) {
        s.warehouse->OnClick();
        s.frame();
        state.PauseTiming();
        const rm::PopupController_Warehouse* p = s.shown();
        if (!p || static_cast<int>(p->Rows().size()) != s.kinds)
            state.SkipWithError("the popup did not list every kind");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
    state.counters["kinds"] = s.kinds;
}
BENCHMARK(OpenWithEveryKind)->Unit(benchmark::kMillisecond);

void SellOneUnit(benchmark::State& state) {
    WarehouseScene s;
    s.warehouse->OnClick();
    s.frame();
    rm::PopupController_Warehouse* p = s.shown();
    if (!p || p->Rows().empty()) {
        state.SkipWithError("the popup did not open");
        return;
    }
    rm::Row_WarehouseItem* row = p->Rows().back();
    for (auto _ : state) {
        row->OnClickSell();
        auto* market =
            s.popups->GetPopup(rm::PopupType::BuySellItem)->getComponent<rm::PopupController_BuySell_Item>();
        market->OnClickTransaction();
        market->OnClickCancel();
        s.frame();
    }
}
BENCHMARK(SellOneUnit)->Unit(benchmark::kMicrosecond);

void SpaceCheck(benchmark::State& state) {
    WarehouseScene s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->HasWarehouse_AvailableSpace(1));
}
BENCHMARK(SpaceCheck)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

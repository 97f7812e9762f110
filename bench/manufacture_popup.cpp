// The cost of the manufacture factory with every item kind of the catalogue in stock: the real
// catalogue, sprites and translation table on the headless platform's text metrics. Each
// should stay well under a 60 Hz frame (16 ms).
//
//   OpenWithEveryItem   the factory's tap: the stock read, one entry per catalogue item, one
//                       row per listed item made and laid out, and the frame that draws it
//   ManufactureOne      one brick from its recipe: the test pass, the unit with the charge, the
//                       ingredients and the output, and the recipe drawn again
#include "bench/support/BenchYard.h"
#include "buildings/manufacture/ManufactureFactoryController.h"
#include "buildings/manufacture/PopupController_ManufactureController.h"
#include "core/model/Company.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/model/WarehouseModel.h"
#include "core/persistence/DbManager.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int kBrick = 19;

struct FactoryScene : bench::BenchYard {
    rm::ManufactureFactoryController* factory = nullptr;
    int listed = 0;

    FactoryScene()
        : BenchYard("manufacture", rm::game::GameFeatures().only({"warehouse", "manufacture"}),
                    rm::game::GameFeatures().only({"manufacture"})) {
        factory = scene.findObjectOfType<rm::ManufactureFactoryController>(true);
        if (!factory)
            throw std::runtime_error("the yard has no manufacture factory");
        hub->dbManager->BuyManufactureFactory(hub->company->CID);
        factory->manufactureFactoryModel = hub->dbManager->GetManufactureFactory(hub->company->CID);
        // Room for every unit a long run makes, and plenty of each kind, money and energy.
        // (No warehouse building in this yard: the space test reads the stored level.)
        hub->dbManager->CreateCommand("UPDATE Warehouse SET Level = 5000 WHERE CID = 1");
        for (const auto& item : hub->WarehouseItem_SOs) {
            if (!item || item->ID <= 0)
                continue;
            hub->UpdateWarehouseItemQuantity(item->ID, 10000);
            listed += 1;
        }
        hub->company->Money = 1e9f;
        hub->company->Energy = 1000000000;
    }
    rm::PopupController_ManufactureController* shown() const {
        rm::GameObject* root = popups->GetPopup(rm::PopupType::ManufactureFactory);
        return root && root->activeSelf() ? root->getComponent<rm::PopupController_ManufactureController>()
                                          : nullptr;
    }
};

void OpenWithEveryItem(benchmark::State& state) {
    FactoryScene s;
    for (auto _ : state) {
        s.factory->OnClick();
        s.frame();
        state.PauseTiming();
        const auto* p = s.shown();
        if (!p || p->Rows().empty() || p->allItems.size() != s.hub->WarehouseItem_SOs.size()) {
            state.SkipWithError("the popup did not list the items");
            break;
        }
        state.counters["rows"] = static_cast<double>(p->Rows().size());
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
    state.counters["held"] = s.listed;
}
BENCHMARK(OpenWithEveryItem)->Unit(benchmark::kMillisecond);

void ManufactureOne(benchmark::State& state) {
    FactoryScene s;
    s.factory->OnClick();
    s.frame();
    auto* p = s.shown();
    if (!p) {
        state.SkipWithError("the popup did not open");
        return;
    }
    for (const auto& entry : p->allItems)
        if (entry->ItemID == kBrick)
            p->OnClickItem(entry);
    if (!p->Shown()) {
        state.SkipWithError("the brick's recipe did not open");
        return;
    }
    for (auto _ : state) {
        p->OnClickManufacture();
        s.frame();
    }
    if (!p->hasAllItemsInStock)
        state.SkipWithError("the ingredients ran out");
}
BENCHMARK(ManufactureOne)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

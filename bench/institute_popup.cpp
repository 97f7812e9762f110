// The cost of the repair institute's popup on the real catalogue, sprites and translation table
// with the headless platform's text metrics. Each should stay well under a 60 Hz frame (16 ms).
//
//   OpenWithEveryKind     the institute's tap with every kind of the catalogue in its list: the
//                         first two learned with scanners in stock, the third being learned, the
//                         rest still to come; the kinds read from the save, a row made and laid
//                         out for each, and the frame that draws them
//   LearningSecondShown   one second of the learning reaching the open popup: its bar, its time
//                         and whether the cut is still offered
#include "bench/support/BenchYard.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/InstituteUpgradeSO.h"
#include "core/persistence/DbManager.h"
#include "yard/institute/PopupController_RepairInstitute.h"
#include "yard/institute/RepairInstituteManager.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

using Action = rm::RepairInstituteManager::RepairInstituteAction;

struct InstituteScene : bench::BenchYard {
    rm::RepairInstituteManager* institute = nullptr;
    int learningId = 0;

    InstituteScene()
        : BenchYard("institute", rm::game::GameFeatures().only({"institute"}),
                    rm::game::GameFeatures().only({"institute"})) {
        institute = scene.findObjectOfType<rm::RepairInstituteManager>(true);
        const auto& kinds = hub->InstituteUpgrades;
        if (!institute || kinds.size() < 3)
            throw std::runtime_error("the yard has no institute, or the catalogue fewer than three kinds");
        const int cid = hub->company->CID;
        hub->dbManager->BuyRepairInstitute(cid);
        hub->dbManager->AddRepairScanner(cid, kinds[0]->id, 3);
        hub->dbManager->AddRepairScanner(cid, kinds[1]->id, 1);
        rm::InstituteUpgrade learning;
        learningId = learning.UpgradeID = learning.UpgradeLevel = kinds[2]->id;
        learning.UpgradeDuration = learning.UpgradeDurationLeft = kinds[2]->LearnSeconds;
        hub->dbManager->AddRepairInstituteUpgrade(cid, learning);
        institute->Callback(Action::StartLearning);
    }
    rm::PopupController_RepairInstitute* shown() const {
        rm::GameObject* root = popups->GetPopup(rm::PopupType::RepairInstitute);
        return root && root->activeSelf() ? root->getComponent<rm::PopupController_RepairInstitute>()
                                          : nullptr;
    }
};

void OpenWithEveryKind(benchmark::State& state) {
    InstituteScene s;
    for (auto _ : state) {
        s.institute->OnClick();
        s.frame();
        state.PauseTiming();
        const rm::PopupController_RepairInstitute* p = s.shown();
        if (!p || p->rows().size() != s.hub->InstituteUpgrades.size() || !p->runningLearnUpgrade)
            state.SkipWithError("the popup did not list every kind with the learning under way");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWithEveryKind)->Unit(benchmark::kMillisecond);

void LearningSecondShown(benchmark::State& state) {
    InstituteScene s;
    s.institute->OnClick();
    s.frame();
    if (!s.shown()) {
        state.SkipWithError("the popup did not open");
        return;
    }
    int left = 1000;
    for (auto _ : state) {
        s.institute->OnTimerChanged.invoke(s.learningId, left);
        left = left > 2 ? left - 1 : 1000;
    }
}
BENCHMARK(LearningSecondShown)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

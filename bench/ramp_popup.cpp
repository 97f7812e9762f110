// The cost of the ramp popup on the real catalogue, sprites and translation table with the
// headless platform's text metrics. One opening is the ramp's tap (the popup raised and
// filled) and the frame that draws it; the close after it is not timed.
//
//   OpenDismantling     a vehicle being taken apart: seven bars with their finish prices
//   OpenScannerList     a company at level 6 with the repair institute: the list read from
//                       the save and its five rows made
//   RampStepWhileShown  one of the ramp's once-a-second steps reaching the shown popup
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/catalogue/CatalogueLoader.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/RampModel.h"
#include "core/model/UnitPartModel.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/event/Event.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"
#include "yard/ramps/PopupController_Ramp.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using Action = rm::PopupController_Ramp::OnClickManageRamp;

struct RampPopupScene {
    std::filesystem::path folder;
    rm::Scene scene;
    rm::HeadlessRunner runner;
    rm::DrawList list;
    rm::PopupsManager* popups = nullptr;
    rm::DataManager* hub = nullptr;
    rm::RampModel ramp;
    rm::Event<int, float> tick;
    std::shared_ptr<rm::VehicleModel> vm;

    static std::filesystem::path FreshFolder() {
        std::random_device rd;
        auto p =
            std::filesystem::temp_directory_path() / ("rustmere-bench-ramp-popup-" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }
    static rm::HeadlessRunner::Options Options() {
        rm::HeadlessRunner::Options o;
        o.assetsDir = RUSTMERE_ASSETS_DIR;
        o.start = rm::LocalDateTime{2024, 5, 6, 7, 8, 9};
        return o;
    }

    RampPopupScene() : folder(FreshFolder()), runner(scene, 60, Options()) {
        rm::PlayerData::Release();
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        rm::LocalisationSystem::Reset();
        rm::LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        rm::LocalisationSystem::Init();
        scene.setScreenSize({1920, 1080});
        rm::ui::Builder::canvas(scene, "CanvasUI");
        popups = scene.createObject("PopupsManager")->addComponent<rm::PopupsManager>();
        rm::RegisterPromptTemplates(*popups);
        rm::RegisterRampPopup(*popups);
        hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
        hub->SetDataFolder(folder);
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(rm::CatalogueLoader::Load(std::string(RUSTMERE_ASSETS_DIR) + "/catalogue"));
        runner.runFrames(2);
        if (!hub->StartupComplete() || hub->Vehicles.empty())
            throw std::runtime_error("the scene did not start: " + hub->StartupError());
        ramp._id = 1;
        vm = std::make_shared<rm::VehicleModel>();
        vm->_id = 1;
        vm->vehicle = hub->Vehicles.front();
        vm->BuyPrice = 150;
    }
    ~RampPopupScene() {
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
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
    void frame() {
        runner.runFrames(1);
        list.clear();
        rm::ui::collectDrawList(scene, list);
        benchmark::DoNotOptimize(list);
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

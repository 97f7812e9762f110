// The cost of opening the parts-sales popup on a full yard: 60 stripped vehicles in the save
// (a level-10 building), the real catalogue, sprites and translation table, the headless
// platform's text metrics. One opening is the building's tap (the vehicles and their parts
// read from the save, the popup shown, 60 rows made and laid out) and the frame that draws
// it; the close after it is not timed.
//
//   OpenWith60Vehicles    the whole opening, as the player taps the building
//   ReadVehicles60        the save's part of it alone (GetVehiclesForSellParts)
#include "buildings/sellparts/PopupController_SellVehicleParts.h"
#include "buildings/sellparts/SellPartsSetup.h"
#include "buildings/sellparts/SellVehiclePartsController.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiRenderer.h"
#include "engine/world/SpriteLibrary.h"
#include "game/scene/YardScene.h"
#include "platform/headless/HeadlessRunner.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/popups/PopupsManager.h"
#include "ui/prompts/PromptTemplates.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

namespace {

constexpr int kVehicles = 60;

struct SellPartsScene {
    std::filesystem::path folder;
    rm::Scene scene;
    rm::HeadlessRunner runner;
    rm::DrawList list;
    std::unique_ptr<rm::game::YardScene> yard;
    rm::PopupsManager* popups = nullptr;
    rm::DataManager* hub = nullptr;
    rm::SellVehiclePartsController* building = nullptr;

    static std::filesystem::path FreshFolder() {
        std::random_device rd;
        auto p =
            std::filesystem::temp_directory_path() / ("rustmere-bench-sellparts-" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }

    SellPartsScene() : folder(FreshFolder()), runner(scene, 60, Options()) {
        rm::PlayerData::Release();
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(folder);
        rm::Paths::setCurrent(paths);
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        rm::LocalisationSystem::Reset();
        rm::LocalisationSystem::SetResourceFile(std::string(RUSTMERE_ASSETS_DIR) + "/localisation.csv");
        rm::LocalisationSystem::Init();
        scene.setScreenSize({1920, 1080});
        popups = scene.createObject("PopupsManager")->addComponent<rm::PopupsManager>();
        rm::RegisterPromptTemplates(*popups);
        rm::RegisterSellPartsPopups(*popups);
        hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
        rm::game::YardSceneOptions options;
        options.file = rm::game::YardScene::defaultFile(RUSTMERE_ASSETS_DIR);
        options.controllers["SellVehiclePartsController"] = &rm::SellVehiclePartsController::Create;
        yard = rm::game::buildYardScene(scene, options);
        runner.runFrames(2);
        if (!hub->StartupComplete() || hub->Vehicles.empty())
            throw std::runtime_error("the parts-sales scene did not start: " + hub->StartupError());
        building = yard->buildings.at("SellVehicleParts")->getComponent<rm::SellVehiclePartsController>();
        for (int i = 0; i < kVehicles; ++i)
            AddStripped(*hub->Vehicles[static_cast<std::size_t>(i) % hub->Vehicles.size()]);
        if (static_cast<int>(hub->GetVehiclesForSellParts().size()) != kVehicles)
            throw std::runtime_error("the stripped vehicles were not stored");
    }
    ~SellPartsScene() {
        yard.reset();
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void AddStripped(const rm::Vehicle& v) {
        auto vm = hub->dbManager->BuyVehicle(v.id, 1, 1000, 1);
        for (int type = 1; type <= 7; ++type)
            hub->dbManager->AddPartToDetach(1, vm->_id, 100, 0.5f, type, 0);
        hub->dbManager->GetVehicleParts(vm);
        for (int type = 1; type <= 7; ++type) {
            auto& part = *vm->PartField(type);
            part->Collected = 1;
            hub->dbManager->CollectVehiclePart(1, *part);
        }
    }

    static rm::HeadlessRunner::Options Options() {
        rm::HeadlessRunner::Options o;
        o.assetsDir = RUSTMERE_ASSETS_DIR;
        o.start = rm::LocalDateTime{2024, 5, 6, 7, 8, 9};
        return o;
    }

    void frame() {
        runner.runFrames(1);
        list.clear();
        rm::ui::collectDrawList(scene, list);
        benchmark::DoNotOptimize(list);
    }
};

void OpenWith60Vehicles(benchmark::State& state) {
    SellPartsScene s;
    for (auto _ : state) {
        s.building->OnClick();
        s.frame();
        state.PauseTiming();
        auto* p = s.popups->GetPopupController<rm::PopupController_SellVehicleParts>(
            rm::PopupType::SellVehicleParts);
        if (!p || p->rows().size() != kVehicles)
            state.SkipWithError("the popup did not list every vehicle");
        s.popups->CloseAll();
        s.frame(); // the rows go
        state.ResumeTiming();
    }
}
BENCHMARK(OpenWith60Vehicles)->Unit(benchmark::kMillisecond);

void ReadVehicles60(benchmark::State& state) {
    SellPartsScene s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.hub->GetVehiclesForSellParts());
}
BENCHMARK(ReadVehicles60)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

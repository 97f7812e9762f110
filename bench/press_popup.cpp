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
#include "buildings/press/CarBalerController.h"
#include "buildings/press/PopupController_VehiclePress.h"
#include "buildings/press/PressSetup.h"
#include "buildings/warehouse/WarehouseSetup.h"
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/VehiclePress_Vehicle.h"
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

constexpr int kStored = 60;
constexpr int kJobs = 3;

struct PressScene {
    std::filesystem::path folder;
    rm::Scene scene;
    rm::HeadlessRunner runner;
    rm::DrawList list;
    std::unique_ptr<rm::game::YardScene> yard;
    rm::PopupsManager* popups = nullptr;
    rm::DataManager* hub = nullptr;
    rm::CarBalerController* press = nullptr;

    static std::filesystem::path FreshFolder() {
        std::random_device rd;
        auto p = std::filesystem::temp_directory_path() / ("rustmere-bench-press-" + std::to_string(rd()));
        std::filesystem::create_directories(p);
        return p;
    }

    PressScene() : folder(FreshFolder()), runner(scene, 60, Options()) {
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
        rm::RegisterWarehousePopups(*popups);
        rm::RegisterPressPopups(*popups);
        hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
        rm::game::YardSceneOptions options;
        options.file = rm::game::YardScene::defaultFile(RUSTMERE_ASSETS_DIR);
        options.controllers["CarBalerController"] = &rm::CarBalerController::Create;
        yard = rm::game::buildYardScene(scene, options);
        runner.runFrames(2);
        if (!hub->StartupComplete() || hub->Vehicles.empty())
            throw std::runtime_error("the press scene did not start: " + hub->StartupError());
        press = hub->VehiclePressBuilding;
        if (!press)
            throw std::runtime_error("the yard has no press");
        auto model = hub->GetVehiclePress();
        model->StorageLevel = 10; // 60 bodies
        hub->dbManager->CreateCommand("UPDATE VehiclePress SET StorageLevel=10");
        for (int i = 0; i < kStored + kJobs; ++i)
            AddBody(*hub->Vehicles[static_cast<std::size_t>(i) % hub->Vehicles.size()]);
        for (int i = 0; i < kJobs; ++i)
            hub->AddVehicleToPressJob(*hub->GetVehiclesForPress().front());
        if (hub->CountTotalVehiclesForVehiclePress() != kStored)
            throw std::runtime_error("the waiting bodies were not stored");
    }
    ~PressScene() {
        yard.reset();
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void AddBody(const rm::Vehicle& v) {
        auto vm = hub->dbManager->BuyVehicle(v.id, 1, 1000, 1);
        hub->dbManager->AddPartToDetach(1, vm->_id, 100, 0.5f, rm::Vehicle::BODY_ID, 0);
        hub->dbManager->GetVehicleParts(vm);
        auto& body = *vm->PartField(rm::Vehicle::BODY_ID);
        body->Collected = 1;
        hub->dbManager->CollectVehiclePart(1, *body);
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

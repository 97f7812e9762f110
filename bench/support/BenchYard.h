#pragma once
// The yard the building benchmarks time their popups in: a fresh save in a folder of its own,
// the real catalogue, sprites and translation table, the popup hub with the prompts and the
// popups of the features asked for, and the yard file with the controllers of the features
// asked for (both parts of the game's one feature list), on the headless platform's text
// metrics. A frame is one scene tick and the user interface's draw list, as the desktop loop
// would hand it to the renderer.
//
//   const rm::FeatureList& all = rm::game::GameFeatures();
//   bench::BenchYard yard("press", all.only({"warehouse", "press"}), all.only({"press"}));
//   yard.AddDismantled(*yard.hub->Vehicles[0], rm::Vehicle::BODY_ID, rm::Vehicle::BODY_ID);
#include "bench/support/BenchFolder.h"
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
#include "game/GameFeatures.h"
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

namespace bench {

class BenchYard {
  public:
    BenchYard(const std::string& tag, const rm::FeatureList& popupsOf, const rm::FeatureList& controllersOf)
        : folder(FreshFolder(tag)), runner(scene, 60, RunnerOptions()) {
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
        popupsOf.registerPopups(*popups);
        hub = scene.createObject("DataManager")->addComponent<rm::DataManager>();
        rm::game::YardSceneOptions options;
        options.file = rm::game::YardScene::defaultFile(RUSTMERE_ASSETS_DIR);
        controllersOf.addControllers(options.controllers);
        yard = rm::game::buildYardScene(scene, options);
        runner.runFrames(2);
        if (!hub->StartupComplete() || hub->Vehicles.empty())
            throw std::runtime_error("the " + tag + " yard did not start: " + hub->StartupError());
    }
    ~BenchYard() {
        yard.reset();
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    BenchYard(const BenchYard&) = delete;
    BenchYard& operator=(const BenchYard&) = delete;

    // A vehicle bought into the save with the parts of types firstType..lastType made and
    // collected, as the ramp leaves them.
    void AddDismantled(const rm::Vehicle& v, int firstType, int lastType) {
        auto vm = hub->dbManager->BuyVehicle(v.id, 1, 1000, 1);
        for (int type = firstType; type <= lastType; ++type)
            hub->dbManager->AddPartToDetach(1, vm->_id, 100, 0.5f, type, 0);
        hub->dbManager->GetVehicleParts(vm);
        for (int type = firstType; type <= lastType; ++type) {
            auto& part = *vm->PartField(type);
            part->Collected = 1;
            hub->dbManager->CollectVehiclePart(1, *part);
        }
    }
    // The catalogue's vehicles in turn.
    const rm::Vehicle& VehicleNo(int i) const {
        return *hub->Vehicles[static_cast<std::size_t>(i) % hub->Vehicles.size()];
    }

    void frame() {
        runner.runFrames(1);
        list.clear();
        rm::ui::collectDrawList(scene, list);
        benchmark::DoNotOptimize(list);
    }

    std::filesystem::path folder;
    rm::Scene scene;
    rm::HeadlessRunner runner;
    rm::DrawList list;
    std::unique_ptr<rm::game::YardScene> yard;
    rm::PopupsManager* popups = nullptr;
    rm::DataManager* hub = nullptr;
};

} // namespace bench

#pragma once
// The game-state hub on a fresh data folder with a one-level catalogue, for the tests whose
// subject credits diamonds or stores preferences through it. Added to `scene` before it
// starts; check StartupComplete() after.
#include "core/DataManager.h"
#include "core/model/Catalogue.h"
#include "core/model/Level.h"
#include "engine/scene/Scene.h"

#include <memory>
#include <string>

namespace rm::test {

inline DataManager* AddTestGameState(Scene& scene, const std::filesystem::path& dataFolder) {
    DataManager* hub = scene.createObject("DataManager")->addComponent<DataManager>();
    hub->SetDataFolder(dataFolder);
    hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
    Catalogue catalogue;
    auto level = std::make_shared<Level>();
    level->id = 1;
    level->MaxEnergy = 100;
    catalogue.levels = {level};
    hub->SetCatalogue(std::move(catalogue));
    return hub;
}

} // namespace rm::test

#pragma once
// A started game-state hub on a fresh folder with a small level table, on a simulated clock,
// for the money, diamonds, energy and level tests (the status-bar tests build on it too).
//
//   level  MinPoints  MaxEnergy  increment  bonus money  diamonds  energy
//   1      0          100        5          -            -         -
//   2      40         150        6          250          3         200 (more than the cap)
//   3      130        160        6          360          0         50
//   4      300        200        7          530          3         60
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace rm::test {

inline const LocalDateTime kEconomyStart{2024, 5, 6, 7, 8, 9};

inline std::shared_ptr<const Level> MakeLevel(int id, int minPoints, int maxEnergy, int increment, int money,
                                              int diamonds, int energy) {
    auto l = std::make_shared<Level>();
    l->id = id;
    l->MinPoints = minPoints;
    l->MaxEnergy = maxEnergy;
    l->EnergyIncrement = increment;
    l->BonusMoney = money;
    l->BonusDiamonds = diamonds;
    l->BonusEnergy = energy;
    return l;
}

class EconomyFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(kEconomyStart);
    }
    void TearDown() override {
        PlayerData::Release();
        WallClock::useRealClock();
    }

    // The hub object, not started yet, so a test can add components beside it.
    DataManager* MakeHub(Scene& scene) {
        auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        Catalogue catalogue;
        catalogue.levels = {MakeLevel(1, 0, 100, 5, 0, 0, 0), MakeLevel(2, 40, 150, 6, 250, 3, 200),
                            MakeLevel(3, 130, 160, 6, 360, 0, 50), MakeLevel(4, 300, 200, 7, 530, 3, 60)};
        hub->SetCatalogue(std::move(catalogue));
        return hub;
    }
    DataManager* StartHub(Scene& scene) {
        DataManager* hub = MakeHub(scene);
        scene.start();
        EXPECT_TRUE(hub->StartupComplete()) << hub->StartupError();
        return hub;
    }

    // The company as the save holds it now.
    std::shared_ptr<Company> Stored(DataManager& hub) { return hub.dbManager->GetCompany(1); }
    // A stamp `seconds` before the simulated now.
    static std::string SecondsAgo(double seconds) {
        return WallClock::format(WallClock::fromSeconds(WallClock::nowSeconds() - seconds));
    }

    TempDir dir;
};

} // namespace rm::test

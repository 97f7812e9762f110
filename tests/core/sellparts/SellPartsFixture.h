#pragma once
// A started game-state hub on a fresh save with one catalogue car and a level table, and a
// maker of vehicles stripped on the ramp: bought, their seven part rows stored, and the parts
// named collected. The parts-sales tests of the game state and of the building share it.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Car.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/VehicleModel.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

namespace rm::test {

inline const LocalDateTime kSellPartsStart{2024, 5, 6, 7, 8, 9};

// The six part types the building sells (engine .. fluid) and the body.
inline const std::set<int> kSellableTypes{1, 2, 3, 4, 5, 6};
inline const std::set<int> kAllSevenTypes{1, 2, 3, 4, 5, 6, 7};

class SellPartsFixture : public ::testing::Test {
  public:
    static constexpr int kCarId = 3;
    // Maximum prices engine .. fluid.
    static constexpr float kMaxPrices[6] = {400, 90, 120, 60, 80, 30};
    // Seconds between two draws of offers, by company level.
    static constexpr int kSecondsForSale[5] = {0, 30, 45, 60, 75};

  protected:
    void SetUp() override {
        PlayerData::Release();
        WallClock::simulate(kSellPartsStart);
    }
    void TearDown() override {
        PlayerData::Release();
        WallClock::useRealClock();
    }

    // The hub with its catalogue, not started yet, so a test can add objects beside it.
    DataManager* MakeHub(Scene& scene) {
        auto* hub = scene.createObject("DataManager")->addComponent<DataManager>();
        hub->SetDataFolder(dir.path());
        hub->SetPackagedDatabase(std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite");
        hub->SetCatalogue(MakeCatalogue());
        return hub;
    }
    DataManager* StartHub(Scene& scene) {
        DataManager* hub = MakeHub(scene);
        scene.start();
        EXPECT_TRUE(hub->StartupComplete()) << hub->StartupError();
        return hub;
    }

    static Catalogue MakeCatalogue() {
        Catalogue catalogue;
        auto car = std::make_shared<Car>();
        car->id = kCarId;
        car->name = "Rusty Sedan";
        car->damaged = "vehicle_sedan@damaged";
        car->SecondsToDetach = 100;
        car->EngineMaxPrice = kMaxPrices[0];
        car->BatteryMaxPrice = kMaxPrices[1];
        car->RimsMaxPrice = kMaxPrices[2];
        car->BrakesMaxPrice = kMaxPrices[3];
        car->WindowsMaxPrice = kMaxPrices[4];
        car->FluidMaxPrice = kMaxPrices[5];
        catalogue.Vehicles = {car};
        for (int id = 1; id <= 4; ++id) {
            auto level = std::make_shared<Level>();
            level->id = id;
            level->MinPoints = id == 1 ? 0 : 1'000'000 * id; // no sale reaches a new level
            level->MaxEnergy = 500;
            level->SecondsForSaleVehicleParts = kSecondsForSale[id];
            catalogue.levels.push_back(level);
        }
        return catalogue;
    }

    // A vehicle of `catalogueId` with part rows of `rows` types, those of `collected` taken
    // off; the record as the save holds it, parts attached.
    std::shared_ptr<VehicleModel> Stripped(DataManager& hub, const std::set<int>& collected = kAllSevenTypes,
                                           const std::set<int>& rows = kAllSevenTypes, float buyPrice = 500,
                                           int catalogueId = kCarId) {
        auto vm = hub.dbManager->BuyVehicle(catalogueId, 1, buyPrice, 1);
        for (int type : rows)
            hub.dbManager->AddPartToDetach(1, vm->_id, 10.f * type, 0.5f, type, 0);
        hub.dbManager->GetVehicleParts(vm);
        for (int type : collected)
            if (auto& part = *vm->PartField(type); part) {
                part->Collected = 1;
                hub.dbManager->CollectVehiclePart(1, *part);
            }
        return vm;
    }

    // A statement straight on the save, for states the game reaches only slowly.
    void Exec(const std::string& sql) {
        SQLite::Database db((dir.path() / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    void SetBuildingLevel(int level) {
        Exec(fmt::format("UPDATE SellUnitPartsBuilding SET Level={}", level));
    }
    double StoredSellPrice(int unitPartId) {
        SQLite::Database db((dir.path() / "db.sqlite").string(), SQLite::OPEN_READONLY);
        return db
            .execAndGet(
                fmt::format("SELECT UnitPartSellPrice FROM UnitParts WHERE UnitPartId={}", unitPartId))
            .getDouble();
    }
    int StoredPartsRemoved(int vehicleId) {
        SQLite::Database db((dir.path() / "db.sqlite").string(), SQLite::OPEN_READONLY);
        return db.execAndGet(fmt::format("SELECT PartsRemoved FROM Vehicles WHERE _id={}", vehicleId))
            .getInt();
    }

    TempDir dir;
};

} // namespace rm::test

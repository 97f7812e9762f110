#pragma once
// A started game-state hub on a fresh save with two catalogue cars (one pressing 600 s into 10
// scrap, one the catalogue does not know), the scrap item, and a maker of bodies waiting at
// the press: a vehicle bought, its body row stored and collected. The press tests of the game
// state and of the building share it.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Car.h"
#include "core/model/Catalogue.h"
#include "core/model/Company.h"
#include "core/model/Level.h"
#include "core/model/UnitPartModel.h"
#include "core/model/Vehicle.h"
#include "core/model/VehicleModel.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace rm::test {

inline const LocalDateTime kPressStart{2024, 5, 6, 7, 8, 9};

struct PressCatalogue {
    static constexpr int kCarId = 3;
    static constexpr int kPressSeconds = 600;
    static constexpr int kPressOutput = 10;
    static constexpr int kScrapItemId = 1;

    static Catalogue Make() {
        Catalogue catalogue;
        auto car = std::make_shared<Car>();
        car->id = kCarId;
        car->name = "Rusty Sedan";
        car->damaged = "vehicle_sedan@damaged";
        car->damaged_body = "vehicle_sedan@body";
        car->SecondsToDetach = 100;
        car->PressDurationSeconds = kPressSeconds;
        car->PressOutput = kPressOutput;
        catalogue.Vehicles = {car};
        for (int id = 1; id <= 4; ++id) {
            auto level = std::make_shared<Level>();
            level->id = id;
            level->MinPoints = id == 1 ? 0 : 1'000'000 * id;
            level->MaxEnergy = 500;
            catalogue.levels.push_back(level);
        }
        const char* names[] = {"None", "Scrap material", "Copper wire"};
        for (int id = 0; id < 3; ++id) {
            auto item = std::make_shared<WarehouseItem_SO>();
            item->ID = id;
            item->ItemName = names[id];
            item->warehouseItemKey = static_cast<WarehouseItemsEnum>(id);
            catalogue.WarehouseItem_SOs.push_back(item);
        }
        return catalogue;
    }
};

// Straight reads and writes on a save file, for states the game reaches only slowly and for
// what it stored.
struct SaveFile {
    std::filesystem::path file;

    void Exec(const std::string& sql) const {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    int Int(const std::string& sql) const {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getInt();
    }
    std::string Text(const std::string& sql) const {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getString();
    }
    int PressStatus(int unitPartId) const {
        return Int(fmt::format("SELECT UnitPartPressStatus FROM UnitParts WHERE UnitPartId={}", unitPartId));
    }
    int Jobs() const { return Int("SELECT COUNT(*) FROM VehiclePressJobs"); }
    int Stock(int itemId) const {
        return Int(
            fmt::format("SELECT COALESCE(SUM(ItemCount), 0) FROM WarehouseItems WHERE ItemID={}", itemId));
    }
};

// A body waiting at the press: its vehicle's _id and the body's UnitPartId.
struct WaitingBody {
    int vehicleId = 0;
    int unitPartId = 0;
};

inline WaitingBody AddWaitingBody(DbManager& db, int catalogueId = PressCatalogue::kCarId) {
    auto vm = db.BuyVehicle(catalogueId, 1, 1000, 1);
    db.AddPartToDetach(1, vm->_id, 10, 0.5f, Vehicle::BODY_ID, 0);
    db.GetVehicleParts(vm);
    UnitPartModel& body = *vm->PartField(Vehicle::BODY_ID)->get();
    body.Collected = 1;
    db.CollectVehiclePart(1, body);
    return {vm->_id, body.UnitPartId};
}

} // namespace rm::test

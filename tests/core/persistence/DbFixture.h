#pragma once
// A save database in a fresh folder, made from the packaged copy at a fixed simulated time,
// plus a side door to the file for checking what the operations really wrote.
#include "core/model/Vehicle.h"
#include "core/model/WarehouseItem_SO.h"
#include "core/persistence/DbManager.h"
#include "engine/time/WallClock.h"
#include "support/TestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace rm::test {

inline const LocalDateTime kStartTime{2024, 5, 6, 7, 8, 9};
inline const std::string kStartStamp = "2024/05/06 07:08:09";
inline const std::string kPackagedDb = std::string(RUSTMERE_ASSETS_DIR) + "/db.sqlite";

inline std::string ReadBytes(const std::filesystem::path& p) {
    return test::fileText(p);
}

class DbFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        WallClock::simulate(kStartTime);
        vehicles = {MakeVehicle(3, 600, 4), MakeVehicle(5, 7, 1)};
        for (int id : {1, 9, 33}) {
            auto item = std::make_shared<WarehouseItem_SO>();
            item->ID = id;
            item->ItemName = "item " + std::to_string(id);
            items.push_back(item);
            keyItems[id] = item;
        }
        db = MakeDb();
        db->CreateDatabase();
    }
    void TearDown() override { WallClock::useRealClock(); }

    std::unique_ptr<DbManager> MakeDb(const std::string& packaged = kPackagedDb) {
        auto m = std::make_unique<DbManager>(dir.path().string(), packaged);
        m->SetCatalogue(DbCatalogue{&vehicles, &items, &keyItems});
        return m;
    }
    static std::shared_ptr<const Vehicle> MakeVehicle(int id, int pressSeconds, int pressOutput) {
        auto v = std::make_shared<Vehicle>();
        v->id = id;
        v->name = "vehicle " + std::to_string(id);
        v->PressDurationSeconds = pressSeconds;
        v->PressOutput = pressOutput;
        return v;
    }

    std::filesystem::path File() const { return dir / "db.sqlite"; }
    // Runs a statement on the file directly, bypassing the game's layer.
    void Exec(const std::string& sql) {
        SQLite::Database raw(File().string(), SQLite::OPEN_READWRITE);
        raw.exec(sql);
    }
    // The first column of the first row, as text ("" for none).
    std::string Scalar(const std::string& sql) {
        SQLite::Database raw(File().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(raw, sql);
        return q.executeStep() ? q.getColumn(0).getString() : std::string();
    }
    int Count(const std::string& table) { return std::stoi(Scalar("SELECT COUNT(*) FROM " + table)); }

    TempDir dir;
    std::vector<std::shared_ptr<const Vehicle>> vehicles;
    std::vector<std::shared_ptr<const WarehouseItem_SO>> items;
    WarehouseItemIndex keyItems;
    std::unique_ptr<DbManager> db;
};

} // namespace rm::test

// Values no game can leave in a save (a hand edit, a damaged disk) are brought to the nearest one
// the game can hold when they are read, each with one warning naming the table and the column;
// what play can leave reads unchanged and without a word.
#include "DbFixture.h"
#include "core/model/Company.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"

#include <functional>
#include <limits>
#include <string>

namespace rm::test {
namespace {

class ImpossibleValuesTest : public DbFixture {};

struct CompanyCase {
    const char* column;
    std::string stored; // an SQL expression
    std::function<double(const Company&)> value;
    double readAs;
    bool warned;
};

double money(const Company& c) {
    return c.Money;
}
double level(const Company& c) {
    return c.Level;
}
double energy(const Company& c) {
    return c.Energy;
}
double points(const Company& c) {
    return double(c.Points);
}
double delivery(const Company& c) {
    return c.SecondsToNextUnit;
}

TEST_F(ImpossibleValuesTest, CompanyBalancesAndLevelAreBroughtInRangeWithOneWarning) {
    const CompanyCase cases[] = {
        {"Money", "1234", money, 1234, false},
        {"Money", "0", money, 0, false},
        {"Money", "-50", money, -50, false}, // a debt the game's own charges can leave
        {"Money", "1e300", money, 1e9, true},
        {"Money", "9e999", money, 1e9, true}, // SQLite's +infinity
        {"Money", "-9e999", money, 0, true},
        {"Money", "'lots'", money, 0, true},
        {"Money", "'1234'", money, 1234, false}, // REAL affinity turns numeric text into a number
        {"Money", "NULL", money, 0, true},
        {"Money", "x'00ff'", money, 0, true},
        {"Level", "3", level, 3, false},
        {"Level", "NULL", level, 1, true},
        {"Level", "'seven'", level, 1, true},
        {"Level", "0", level, 1, true},
        {"Level", "-4", level, 1, true},
        {"Level", "2.5", level, 2, false},
        {"Level", "1e30", level, 2147483647, true},
        {"Energy", "0", energy, 0, false},
        {"Energy", "60", energy, 60, false},
        {"Energy", "-1", energy, 0, true},
        {"Energy", "NULL", energy, 0, true},
        {"Energy", "'full'", energy, 0, true},
        {"Points", "-10", points, 0, true},
        {"Points", "99", points, 99, false},
        {"Points", "4294967296", points, 2147483647, true}, // never wraps round to a small number
        {"SecondsToNextUnit", "-3", delivery, 0, true},
    };
    for (const CompanyCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        Exec("UPDATE Companies SET Money = 500, Level = 1, Energy = 75, Points = 0, SecondsToNextUnit = 5");
        Exec(std::string("UPDATE Companies SET ") + c.column + " = " + c.stored);
        LogCapture log;
        auto company = db->GetCompany(1);
        ASSERT_TRUE(company);
        EXPECT_EQ(c.value(*company), c.readAs);
        const std::string named = std::string("Companies.") + c.column + " holds ";
        EXPECT_EQ(log.count(named), c.warned ? 1u : 0u);
        EXPECT_EQ(log.count("which no game reaches"), c.warned ? 1u : 0u);
    }
}

TEST_F(ImpossibleValuesTest, AWarningQuotesOnlyTheStartOfAHugeText) {
    Exec("UPDATE Companies SET Money = printf('%.*c', 100000, 'x')");
    LogCapture log;
    auto company = db->GetCompany(1);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->Money, 0.f);
    ASSERT_EQ(log.count("Companies.Money"), 1u);
    for (const std::string& line : log.lines())
        EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
}

TEST_F(ImpossibleValuesTest, PressLevelsJobCountsAndStockCountsAreBroughtInRange) {
    Exec("UPDATE VehiclePress SET StorageLevel = 0, PressSpeed = NULL WHERE CID = 1");
    LogCapture log;
    auto press = db->GetVehiclePress(1);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->StorageLevel, 1);
    EXPECT_EQ(press->PressSpeed, 1);
    EXPECT_EQ(log.count("VehiclePress.StorageLevel holds 0"), 1u);
    EXPECT_EQ(log.count("VehiclePress.PressSpeed holds NULL"), 1u);

    Exec("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (9, 1, -7)");
    log.clear();
    auto stock = db->GetItemFromWarehouse(1, 9);
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->ItemCount, 0);
    EXPECT_EQ(log.count("WarehouseItems.ItemCount holds -7"), 1u);
}

TEST_F(ImpossibleValuesTest, APressJobNeverHasMoreTimeLeftThanItsDuration) {
    Exec("INSERT INTO Vehicles (_id, BID, CID, BuyPrice, DetachStarted, PartsRemoved, Created, Modified) "
         "VALUES (900, 1, 1, 100, 1, 1, '2024/05/02 08:00:16', '2024/05/02 08:00:16')");
    Exec("INSERT INTO UnitParts VALUES (9000, 1, 900, 1, 1, 0, 2, 7, 1, 0)");
    Exec("INSERT INTO VehiclePressJobs (VehiclePressID, VehiclePartID, PressStatus, PressDuration, "
         "PressTimeLeft, OutputCount) VALUES ((SELECT _id FROM VehiclePress WHERE CID = 1), 9000, 100, 60, "
         "16, 1)");
    const int press = db->GetVehiclePress(1)->_id;
    struct Case {
        const char* left;
        int readAs;
        bool warned;
    };
    const Case cases[] = {{"16", 16, false}, {"60", 60, false}, {"61", 60, true}, {"2000000000", 60, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        Exec(std::string("UPDATE VehiclePressJobs SET PressTimeLeft = ") + c.left);
        LogCapture log;
        const auto jobs = db->GetVehiclePressJobs(press);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0]->PressTimeLeft, c.readAs);
        EXPECT_EQ(log.count("VehiclePressJobs.PressTimeLeft holds"), c.warned ? 1u : 0u);
    }
}

// A building's level from a damaged save: read as at least 1, and whatever it is, the building
// holds a whole number of at least what its first level holds, never an overflowed one.
TEST_F(ImpossibleValuesTest, BuildingLevelsAreBroughtInRangeAndTheirRoomNeverOverflows) {
    struct Case {
        std::string stored; // an SQL expression
        int readAs;
        bool warned;
    };
    constexpr int kMost = std::numeric_limits<int>::max();
    const Case cases[] = {
        {"3", 3, false},
        {"NULL", 1, true},
        {"0", 1, true},
        {"'tall'", 1, true},
        {"-2147483649", 1, true},
        {"2147483648", kMost, true},
        {"2147483647", kMost, false}, // in range, if no player gets there: the most room there is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        for (const char* table : {"Warehouse", "SellUnitPartsBuilding"}) {
            SCOPED_TRACE(table);
            Exec(std::string("UPDATE ") + table + " SET Level = " + c.stored + " WHERE CID = 1");
            LogCapture log;
            int level = 0, room = 0;
            if (std::string(table) == "Warehouse") {
                auto w = db->GetWarehouse(1);
                ASSERT_TRUE(w);
                level = w->Level;
                room = w->GetStorageLimit();
                EXPECT_GE(room, WarehouseModel::stockLimit[1]);
            } else {
                auto b = db->GetSellVehiclePartsBuilding(1);
                ASSERT_TRUE(b);
                level = b->Level;
                room = b->GetStockLimit();
                EXPECT_GE(room, building_tables::kVehicleStockLimit[1]);
            }
            EXPECT_EQ(level, c.readAs);
            EXPECT_EQ(log.count(std::string(table) + ".Level holds "), c.warned ? 1u : 0u);
            if (c.readAs == kMost) {
                EXPECT_EQ(room, kMost);
            }
        }
    }
}

} // namespace
} // namespace rm::test

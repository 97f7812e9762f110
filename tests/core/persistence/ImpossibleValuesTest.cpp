// Values no game can leave in a save (a hand edit, a damaged disk) are brought to the nearest one
// the game can hold when they are read, each with one warning naming the table and the column;
// what play can leave reads unchanged and without a word.
#include "DbFixture.h"
#include "core/model/Company.h"
#include "core/model/InstituteUpgrade.h"
#include "core/model/RepairInstituteModel.h"
#include "core/model/RepairScannerModel.h"
#include "core/model/RunningRepairScannerModel.h"
#include "core/model/ScannerResult.h"
#include "core/model/SellVehiclePartsBuildingModel.h"
#include "core/model/ShowroomModel.h"
#include "core/model/ShowroomVehicle.h"
#include "core/model/UnitPartModel.h"
#include "core/model/VehicleModel.h"
#include "core/model/VehiclePartTable.h"
#include "core/model/VehiclePressJob.h"
#include "core/model/VehiclePressModel.h"
#include "core/model/WarehouseItemModel.h"
#include "core/model/WarehouseModel.h"

#include <functional>
#include <limits>
#include <string>

namespace rm::test {
namespace {

// Each test writes damaged values straight into the save file with Exec, then reads them back
// through DbManager while a LogCapture counts the warnings. Writing through the side door matters,
// since the values must reach the file as given. The fixture builds a new database for each test,
// but cases within a test share one, so the loops put good values back before each new damage. A
// capture is opened or cleared after the writes and before the read under test, so its counts
// belong to that read.
class ImpossibleValuesTest : public DbFixture {};

// One damaged column and what reading it must give. The stored text is pasted unquoted into an
// UPDATE, so a row can hold a number, NULL, a blob or, with its own quotes, a text.
struct CompanyCase {
    const char* column;
    std::string stored; // an SQL expression
    // Every reader widens to double so that one comparison serves whole and fractional columns
    // alike. A double holds every 32-bit int exactly, so 2147483647 is compared without rounding.
    std::function<double(const Company&)> value;
    double readAs;
    bool warned;
};

// These small readers let a row name its field as a plain function; each takes the finished
// Company, after the read has corrected it.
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
    // The limits differ by column. Money may be negative, so -50 stays, yet minus infinity falls
    // to 0 and not to some lowest debt, while anything too large stops at 1e9. Level bottoms out
    // at 1, Energy and Points at 0. A fraction is not damage: Level 2.5 is cut to 2 with no
    // warning.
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
        // Puts all five columns back to possible values first; otherwise the damage of the
        // previous row would still be there and add its own warning to this one's count.
        Exec("UPDATE Companies SET Money = 500, Level = 1, Energy = 75, Points = 0, SecondsToNextUnit = 5");
        Exec(std::string("UPDATE Companies SET ") + c.column + " = " + c.stored);
        // Opened after both updates and anew for each row, so the counts start at nothing and
        // cover just the GetCompany call.
        LogCapture log;
        auto company = db->GetCompany(1);
        ASSERT_TRUE(company);
        EXPECT_EQ(c.value(*company), c.readAs);
        const std::string named = std::string("Companies.") + c.column + " holds ";
        // Two counts are needed. The first ties the warning to the right table and column; the
        // second counts the phrase for any column, so a stray warning about another one makes it 2
        // and fails the row.
        EXPECT_EQ(log.count(named), c.warned ? 1u : 0u);
        EXPECT_EQ(log.count("which no game reaches"), c.warned ? 1u : 0u);
    }
}

TEST_F(ImpossibleValuesTest, AWarningQuotesOnlyTheStartOfAHugeText) {
    // The printf builds a text of 100000 x's inside SQLite. It is not numeric, so REAL affinity
    // leaves it as text and Money reads as 0.
    Exec("UPDATE Companies SET Money = printf('%.*c', 100000, 'x')");
    LogCapture log;
    auto company = db->GetCompany(1);
    ASSERT_TRUE(company);
    EXPECT_EQ(company->Money, 0.f);
    ASSERT_EQ(log.count("Companies.Money"), 1u);
    // Checks every captured line, not just the one about Money, so the text cannot slip out whole
    // through another message. The failure output is cut as well, to keep a broken run readable.
    for (const std::string& line : log.lines())
        EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
}

TEST_F(ImpossibleValuesTest, PressLevelsJobCountsAndStockCountsAreBroughtInRange) {
    // Two columns of one row are damaged at once: each must be brought to 1 and get its own
    // warning, so the first fault found must not end the checking.
    Exec("UPDATE VehiclePress SET StorageLevel = 0, PressSpeed = NULL WHERE CID = 1");
    LogCapture log;
    auto press = db->GetVehiclePress(1);
    ASSERT_TRUE(press);
    EXPECT_EQ(press->StorageLevel, 1);
    EXPECT_EQ(press->PressSpeed, 1);
    EXPECT_EQ(log.count("VehiclePress.StorageLevel holds 0"), 1u);
    EXPECT_EQ(log.count("VehiclePress.PressSpeed holds NULL"), 1u);

    Exec("INSERT INTO WarehouseItems (ItemID, CID, ItemCount) VALUES (9, 1, -7)");
    // Drops the two press warnings, so what follows counts only the stock read. A count may be 0,
    // so -7 becomes 0 where a level would become 1.
    log.clear();
    auto stock = db->GetItemFromWarehouse(1, 9);
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->ItemCount, 0);
    EXPECT_EQ(log.count("WarehouseItems.ItemCount holds -7"), 1u);
}

TEST_F(ImpossibleValuesTest, APressJobNeverHasMoreTimeLeftThanItsDuration) {
    Exec("INSERT INTO Vehicles (_id, BID, CID, BuyPrice, DetachStarted, PartsRemoved, Created, Modified) "
         "VALUES (900, 1, 1, 100, 1, 1, '2024/05/02 08:00:16', '2024/05/02 08:00:16')");
    // No column list is given, so the values fill the table's columns by position and there must
    // be one for each; a change to the UnitParts columns has to be matched here.
    Exec("INSERT INTO UnitParts VALUES (9000, 1, 900, 1, 1, 0, 2, 7, 1, 0)");
    // The job refers to part 9000 of vehicle 900, both added just above, and looks up the press by
    // its company instead of assuming an id.
    Exec("INSERT INTO VehiclePressJobs (VehiclePressID, VehiclePartID, PressStatus, PressDuration, "
         "PressTimeLeft, OutputCount) VALUES ((SELECT _id FROM VehiclePress WHERE CID = 1), 9000, 100, 60, "
         "16, 1)");
    const int press = db->GetVehiclePress(1)->_id;
    struct Case {
        const char* left;
        int readAs;
        bool warned;
    };
    // The duration stays 60 throughout. A time left of 60 is a job not yet begun and passes
    // silently; 61 is the first impossible value and reads as 60 with a warning.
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
    // The two values just outside the int range are there to catch narrowing before checking:
    // -2147483649 would wrap to 2147483647 and 2147483648 to -2147483648, the opposite ends from
    // the 1 and kMost expected.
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
        // Both buildings go through the same cases, though each has its own read method, model and
        // table of limits.
        for (const char* table : {"Warehouse", "SellUnitPartsBuilding"}) {
            SCOPED_TRACE(table);
            Exec(std::string("UPDATE ") + table + " SET Level = " + c.stored + " WHERE CID = 1");
            LogCapture log;
            // Filled by whichever branch runs, so the checks on level and room below are written
            // once for both buildings.
            int level = 0, room = 0;
            // Compared as a std::string because table is a char pointer, and == on two of those
            // would compare addresses, not text.
            if (std::string(table) == "Warehouse") {
                auto w = db->GetWarehouse(1);
                ASSERT_TRUE(w);
                level = w->Level;
                room = w->GetStorageLimit();
                // The limits are indexed by level, so entry 1 is the first level's room. An
                // overflowed product would most likely show up as a negative or small room and
                // fall below it.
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
            // Both 2147483648 and 2147483647 end up here: the room must stop at the largest int
            // instead of wrapping.
            if (c.readAs == kMost) {
                EXPECT_EQ(room, kMost);
            }
        }
    }
}

// The late game's rows: the institute's learnings and scanners, a scan and its needs, the
// showroom and its sales, and a part on the ramp. A time left reads as at most its whole
// duration, a count as at least 0, a level as at least 1, each with one warning.
TEST_F(ImpossibleValuesTest, LateGameTimesCountsAndLevelsAreBroughtInRange) {
    // The fixture's vehicles are shared as const, so the detach time is set on a copy, which then
    // takes the first slot. It keeps id 3, the BID of the vehicle row added below.
    auto onRamp = std::make_shared<Vehicle>(*vehicles[0]);
    onRamp->SecondsToDetach = 1000;
    vehicles[0] = onRamp;
    // Asks the part table for the engine's whole detach time instead of writing a number here, so
    // the test follows the table if its share for an engine changes.
    const int engineWhole = VehiclePartTable::Find(Vehicle::ENGINE_ID)->SecondsToDetach(*onRamp);
    // With a whole of 0, cutting down to the whole and lifting to 0 would give the same answer,
    // and the engine rows would prove nothing.
    ASSERT_GT(engineWhole, 0);
    Exec("INSERT INTO ShowRoom (_id, CID, Level, Status) VALUES (70, 1, 1, 100)");
    Exec("INSERT INTO ShowRoom_Vehicles (ShowRoomID, UID, SellPrice, SecondsToSell, SecondsToSellLeft, "
         "Created) "
         "VALUES (70, 900, 3500, 360, 100, '2024/05/06 07:00:00')");
    // Like the other timed rows here, it starts with less time left than its whole duration, 900
    // of 1000, so the undamaged row reads without a warning.
    Exec("INSERT INTO RepairInstituteUpgrades (CID, UpgradeID, UpgradeLevel, UpgradeDuration, "
         "UpgradeDurationLeft, Created) VALUES (1, 1, 1, 1000, 900, '2024/05/06 07:00:00')");
    Exec("INSERT INTO RepairScanners (CID, ScannerID, Total, Created) VALUES (1, 1, 2, '2024/05/06 "
         "07:00:00')");
    Exec("INSERT INTO RunningRepairScanners (CID, VehicleID, RampID, ScannerID, Duration, DurationLeft, "
         "Created) "
         "VALUES (1, 900, 4, 1, 600, 500, '2024/05/06 07:00:00')");
    Exec("INSERT INTO ScannerResults (CID, VehicleID, PartID, ScannerID, MaterialID, Needed, Submited, "
         "Created) "
         "VALUES (1, 900, 9000, 1, 5, 15, 0, '2024/05/06 07:00:00')");
    Exec("INSERT INTO Vehicles (_id, BID, CID, BuyPrice, DetachStarted, PartsRemoved, Created, Modified) "
         "VALUES (900, 3, 1, 100, 1, 0, '2024/05/02 08:00:16', '2024/05/02 08:00:16')");
    Exec("INSERT INTO UnitParts VALUES (9000, 1, 900, 1, 1, 50, 0, 1, 0, 10)");

    // The readers below are called later, once for each case, and go to the database each time, so
    // they see that case's damage.
    const auto showroom = [&] { return db->GetShowroom(1)->Level; };
    // Takes a pointer to the field and returns a reader for it. The field is captured by value
    // because the parameter is gone by the time the reader runs. A missing or extra row gives -99,
    // which no case expects, so it cannot pass for a value brought to 0.
    const auto sale = [&](int ShowroomVehicle::*field) {
        return [&, field] {
            const auto rows = db->GetShowroomVehicles(70, 1);
            return rows.size() == 1 ? (*rows[0]).*field : -99;
        };
    };
    const auto learning = [&](int InstituteUpgrade::*field) {
        return [&, field] {
            const auto rows = db->GetInstituteUpgrades(1);
            return rows.size() == 1 ? (*rows[0]).*field : -99;
        };
    };
    const auto stock = [&] {
        const auto rows = db->GetRepairScanners(1);
        return rows.size() == 1 ? rows[0]->Total : -99;
    };
    // The scan is looked up by company 1 and ramp 4, as inserted above.
    const auto scan = [&](int RunningRepairScannerModel::*field) {
        return [&, field] {
            const auto running = db->GetRunningRepairScanner(1, 4);
            return running ? (*running).*field : -99;
        };
    };
    const auto need = [&](int ScannerResult::*field) {
        return [&, field] {
            const auto rows = db->GetScannerResults(1, 900);
            return rows.size() == 1 ? (*rows[0]).*field : -99;
        };
    };
    // Parts are loaded into a model the caller supplies, so a new one is built for each read, with
    // the id and vehicle already set; an engine from an earlier case cannot linger in it.
    const auto engineLeft = [&] {
        auto vm = std::make_shared<VehicleModel>();
        vm->_id = 900;
        vm->vehicle = onRamp;
        db->GetVehicleParts(vm);
        return vm->engine ? vm->engine->SecondsToDetach : -99;
    };
    struct Case {
        std::string damage; // an SQL statement
        // Run only after the damage is written and the log capture is open; reading while the
        // table is built would miss both.
        std::function<int()> read;
        int readAs;
        std::string warning; // "" for none
    };
    // A value that is too high falls to the whole stored beside it: 2000000000 seconds to sell
    // become 360, and 40 submitted of 15 needed become 15. Where the whole itself is damaged, as
    // with UpgradeDuration -1000, it reads as 0 and must give the only warning, although the 900
    // still left is now more than that whole.
    const Case cases[] = {
        {"UPDATE ShowRoom SET Level = 3", showroom, 3, ""},
        {"UPDATE ShowRoom SET Level = NULL", showroom, 1, "ShowRoom.Level holds NULL"},
        {"UPDATE ShowRoom SET Level = 0", showroom, 1, "ShowRoom.Level holds 0"},
        {"UPDATE ShowRoom SET Level = 'high'", showroom, 1, "ShowRoom.Level holds 'high'"},
        {"UPDATE ShowRoom_Vehicles SET SecondsToSellLeft = 100", sale(&ShowroomVehicle::SecondsToSellLeft),
         100, ""},
        {"UPDATE ShowRoom_Vehicles SET SecondsToSellLeft = 2000000000",
         sale(&ShowroomVehicle::SecondsToSellLeft), 360,
         "ShowRoom_Vehicles.SecondsToSellLeft holds 2000000000"},
        {"UPDATE ShowRoom_Vehicles SET SecondsToSellLeft = -5", sale(&ShowroomVehicle::SecondsToSellLeft), 0,
         "ShowRoom_Vehicles.SecondsToSellLeft holds -5"},
        {"UPDATE ShowRoom_Vehicles SET SecondsToSell = -1", sale(&ShowroomVehicle::SecondsToSell), 0,
         "ShowRoom_Vehicles.SecondsToSell holds -1"},
        {"UPDATE ShowRoom_Vehicles SET SellPrice = -3500", sale(&ShowroomVehicle::SellPrice), 0,
         "ShowRoom_Vehicles.SellPrice holds -3500"},
        {"UPDATE ShowRoom_Vehicles SET SellPrice = 'much'", sale(&ShowroomVehicle::SellPrice), 0,
         "ShowRoom_Vehicles.SellPrice holds 'much'"},
        {"UPDATE RepairInstituteUpgrades SET UpgradeDurationLeft = 900",
         learning(&InstituteUpgrade::UpgradeDurationLeft), 900, ""},
        {"UPDATE RepairInstituteUpgrades SET UpgradeDurationLeft = 2000000000",
         learning(&InstituteUpgrade::UpgradeDurationLeft), 1000,
         "RepairInstituteUpgrades.UpgradeDurationLeft holds 2000000000"},
        {"UPDATE RepairInstituteUpgrades SET UpgradeDurationLeft = NULL",
         learning(&InstituteUpgrade::UpgradeDurationLeft), 0,
         "RepairInstituteUpgrades.UpgradeDurationLeft holds NULL"},
        {"UPDATE RepairInstituteUpgrades SET UpgradeDuration = -1000",
         learning(&InstituteUpgrade::UpgradeDuration), 0,
         "RepairInstituteUpgrades.UpgradeDuration holds -1000"},
        {"UPDATE RepairScanners SET Total = 2", stock, 2, ""},
        {"UPDATE RepairScanners SET Total = -3", stock, 0, "RepairScanners.Total holds -3"},
        {"UPDATE RepairScanners SET Total = 'many'", stock, 0, "RepairScanners.Total holds 'many'"},
        {"UPDATE RunningRepairScanners SET DurationLeft = 500",
         scan(&RunningRepairScannerModel::DurationLeft), 500, ""},
        {"UPDATE RunningRepairScanners SET DurationLeft = 2000000000",
         scan(&RunningRepairScannerModel::DurationLeft), 600,
         "RunningRepairScanners.DurationLeft holds 2000000000"},
        {"UPDATE RunningRepairScanners SET Duration = -600", scan(&RunningRepairScannerModel::Duration), 0,
         "RunningRepairScanners.Duration holds -600"},
        {"UPDATE ScannerResults SET Needed = -15", need(&ScannerResult::Needed), 0,
         "ScannerResults.Needed holds -15"},
        {"UPDATE ScannerResults SET Submited = 15", need(&ScannerResult::Submited), 15, ""},
        {"UPDATE ScannerResults SET Submited = 40", need(&ScannerResult::Submited), 15,
         "ScannerResults.Submited holds 40"},
        {"UPDATE ScannerResults SET Submited = -2", need(&ScannerResult::Submited), 0,
         "ScannerResults.Submited holds -2"},
        {"UPDATE UnitParts SET SecondsToDetach = 10", engineLeft, 10, ""},
        {"UPDATE UnitParts SET SecondsToDetach = 2000000000", engineLeft, engineWhole,
         "UnitParts.SecondsToDetach holds 2000000000"},
        {"UPDATE UnitParts SET SecondsToDetach = -7", engineLeft, 0, "UnitParts.SecondsToDetach holds -7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Restores every column the cases damage, in all the tables, since each damage statement
        // changes just one and would otherwise last into the next case.
        Exec("UPDATE ShowRoom SET Level = 1");
        Exec("UPDATE ShowRoom_Vehicles SET SellPrice = 3500, SecondsToSell = 360, SecondsToSellLeft = 100");
        Exec("UPDATE RepairInstituteUpgrades SET UpgradeDuration = 1000, UpgradeDurationLeft = 900");
        Exec("UPDATE RepairScanners SET Total = 2");
        Exec("UPDATE RunningRepairScanners SET Duration = 600, DurationLeft = 500");
        Exec("UPDATE ScannerResults SET Needed = 15, Submited = 0");
        Exec("UPDATE UnitParts SET SecondsToDetach = 10");
        Exec(c.damage);
        LogCapture log;
        // The read must come before the counts, since it is what writes the warnings.
        EXPECT_EQ(c.read(), c.readAs);
        if (c.warning.empty()) {
            EXPECT_EQ(log.count("which no game reaches"), 0u);
        } else {
            EXPECT_EQ(log.count(c.warning), 1u);
            // Together with the count above, this shows that the expected warning is the only one;
            // a second complaint about a related column would make it 2.
            EXPECT_EQ(log.count("which no game reaches"), 1u);
        }
    }
    // Whatever its level read as, the showroom holds room for at least its first level's six.
    Exec("UPDATE ShowRoom SET Level = -9");
    // Used as it stands, -9 would index before the start of the limits; entry 1 is the first
    // level's.
    EXPECT_GE(db->GetShowroom(1)->GetStockLimit(), ShowroomModel::stockLimit[1]);
}

} // namespace
} // namespace rm::test

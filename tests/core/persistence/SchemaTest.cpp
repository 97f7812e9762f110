// The file, the schema and the first company: what a first start makes, what a second start
// leaves alone, and the save files the start refuses without touching them.
#include "core/persistence/DbError.h"
#include "engine/io/DurableWrite.h"
#include "tests/core/persistence/DbFixture.h"

#include <sys/stat.h>

using namespace rm;
using namespace rm::test;

namespace {

const std::vector<std::string> kTablesInOrder = {"Companies",
                                                 "ParkingSlots",
                                                 "Vehicles",
                                                 "Ramps",
                                                 "SellUnitPartsBuilding",
                                                 "UnitParts",
                                                 "VehiclePress",
                                                 "VehiclePressJobs",
                                                 "Warehouse",
                                                 "WarehouseItems",
                                                 "VehicleWarehouseItems",
                                                 "SolarPanels",
                                                 "ShowRoom",
                                                 "ShowRoom_Vehicles",
                                                 "BidVehicles",
                                                 "BidVehicles_Vehicles",
                                                 "ManufactureFactory",
                                                 "RepairInstitute",
                                                 "RepairInstituteUpgrades",
                                                 "RepairScanners",
                                                 "RunningRepairScanners",
                                                 "ScannerResults",
                                                 "WaterTower",
                                                 "CementFactory"};

std::vector<std::string> Column(const std::filesystem::path& file, const std::string& sql) {
    SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(raw, sql);
    std::vector<std::string> out;
    while (q.executeStep())
        out.push_back(q.getColumn(0).getString());
    return out;
}

class SchemaTest : public DbFixture {};

TEST_F(SchemaTest, FirstStartMakesTheTablesInOrderAndExactlyTheStartingRows) {
    EXPECT_EQ(Column(File(), "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
              kTablesInOrder);

    // One company with the starting values, both stamps "now".
    EXPECT_EQ(
        Scalar(
            "SELECT CID || '|' || Name || '|' || Points || '|' || Level || '|' || CAST(Money AS INTEGER) || "
            "'|' || Energy || '|' || SecondsToNextUnit || '|' || LastLogin || '|' || Created FROM Companies"),
        "1|Orvel Garage|0|1|500|75|5|" + kStartStamp + "|" + kStartStamp);

    struct Expected {
        const char* table;
        const char* row; // every column after _id, joined with '|'; nullptr: no rows at all
    };
    const Expected expected[] = {
        {"VehiclePress", "1|1|0.0|1|0.0"}, {"Warehouse", "1|1"},
        {"ParkingSlots", "1|1|0|0|0"},     {"Ramps", "1|0|0|1|0|2024/05/06 07:08:09"},
        {"SellUnitPartsBuilding", "1|1"},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.table);
        EXPECT_EQ(Count(e.table), 1);
        SQLite::Database raw(File().string(), SQLite::OPEN_READONLY);
        SQLite::Statement q(raw, std::string("SELECT * FROM ") + e.table);
        ASSERT_TRUE(q.executeStep());
        std::string row;
        for (int c = 1; c < q.getColumnCount(); ++c)
            row += (c > 1 ? "|" : "") + q.getColumn(c).getString();
        EXPECT_EQ(row, e.row);
    }
    for (const auto& table : kTablesInOrder) {
        bool starting = table == "Companies";
        for (const auto& e : expected)
            starting = starting || table == e.table;
        if (!starting) {
            EXPECT_EQ(Count(table), 0) << table;
        }
    }
}

TEST_F(SchemaTest, SecondStartChangesNothing) {
    Exec("INSERT INTO Vehicles (BID, CID, BuyPrice) VALUES (3, 1, 10)");
    const std::string before = ReadBytes(File());
    WallClock::advance(3600);

    auto second = MakeDb();
    second->CreateDatabase();

    EXPECT_EQ(ReadBytes(File()), before); // nothing recreated, inserted or copied over
    EXPECT_EQ(Count("Companies"), 1);
    EXPECT_EQ(Count("Vehicles"), 1);
}

// ---- What a start writes to make the schema ------------------------------------------------
// A save that has every table and index is only read; one that lacks any gets every missing
// one in one transaction, with the texts a first start uses, and keeps what it had.

struct SchemaStart {
    const char* name;
    // What the save lacks before the start (dropped tables and indexes).
    std::vector<std::string> drop;
    long durableWrites;
};

void PrintTo(const SchemaStart& c, std::ostream* os) {
    *os << c.name;
}

class SchemaStartTest : public DbFixture, public ::testing::WithParamInterface<SchemaStart> {};

TEST_P(SchemaStartTest, MakesWhatIsMissingInOneWriteAndKeepsTheRest) {
    const SchemaStart& c = GetParam();
    Exec("INSERT INTO Vehicles (BID, CID, BuyPrice) VALUES (3, 1, 10)");
    for (const std::string& name : c.drop)
        Exec((name == "UnitParts_UID" ? "DROP INDEX " : "DROP TABLE ") + name);
    const std::string schema = "SELECT name || ':' || sql FROM sqlite_master ORDER BY name";
    const std::vector<std::string> full = Column(kPackagedDb, schema);

    const long before = durable::WriteCount();
    MakeDb()->CreateDatabase();

    EXPECT_EQ(durable::WriteCount() - before, c.durableWrites);
    EXPECT_EQ(Column(File(), schema), full) << "every table and index, as a first start makes them";
    EXPECT_EQ(Count("Vehicles"), 1);
    EXPECT_EQ(Count("Companies"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Save, SchemaStartTest,
    ::testing::Values(SchemaStart{"Complete", {}, 0},
                      SchemaStart{"WithoutTheLastTables", {"WaterTower", "CementFactory"}, 1},
                      SchemaStart{
                          "WithoutTablesAndTheIndex", {"ShowRoom", "ScannerResults", "UnitParts_UID"}, 1}),
    [](const ::testing::TestParamInfo<SchemaStart>& p) { return std::string(p.param.name); });

TEST_F(SchemaTest, AFirstStartWithoutThePackagedCopyMakesItsSchemaInOneWrite) {
    TempDir other;
    LogCapture log;
    DbManager fromNothing(other.path().string(), (other / "no-such-file.sqlite").string());
    const long before = durable::WriteCount();
    fromNothing.CreateDatabase();
    // The empty file's rename, the schema's commit, the first company's commit.
    EXPECT_EQ(durable::WriteCount() - before, 3);
    EXPECT_EQ(Column(other / "db.sqlite", "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid"),
              kTablesInOrder);
}

TEST_F(SchemaTest, PackagedCopyHoldsTheSameSchemaTheGameBuilds) {
    // A start without a packaged copy builds every table itself; both ways must agree.
    TempDir other;
    LogCapture log;
    DbManager fromNothing(other.path().string(), (other / "no-such-file.sqlite").string());
    fromNothing.CreateDatabase();
    EXPECT_TRUE(log.contains("packaged database"));

    const std::string schema = "SELECT name || ':' || sql FROM sqlite_master ORDER BY rowid";
    EXPECT_EQ(Column(other / "db.sqlite", schema), Column(kPackagedDb, schema));
    EXPECT_EQ(Column(other / "db.sqlite", "SELECT Name FROM Companies"),
              std::vector<std::string>{"Orvel Garage"});
    EXPECT_EQ(Column(kPackagedDb, "SELECT COUNT(*) FROM Companies"), std::vector<std::string>{"0"});
}

// How SQLite means to run a statement: the detail column of EXPLAIN QUERY PLAN, joined.
std::string QueryPlan(const std::filesystem::path& file, const std::string& sql) {
    SQLite::Database raw(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement q(raw, "EXPLAIN QUERY PLAN " + sql);
    std::string plan;
    while (q.executeStep())
        plan += (plan.empty() ? "" : "; ") + q.getColumn(3).getString();
    return plan;
}

TEST_F(SchemaTest, AVehiclesPartsAreFoundThroughTheIndexOnTheirVehicle) {
    EXPECT_EQ(Column(File(), "SELECT tbl_name || ':' || sql FROM sqlite_master WHERE type = 'index' AND "
                             "name = 'UnitParts_UID'"),
              std::vector<std::string>{"UnitParts:CREATE INDEX UnitParts_UID ON UnitParts(UID)"});
    // The statements that read or change one vehicle's parts, as the save layer writes them.
    const char* byVehicle[] = {
        "SELECT UnitPartId, CID, UID, UnitPartPrice, UnitPartSellPrice, DamagePercent, UnitPartPressStatus, "
        "UnitPartTypeId, Collected, SecondsToDetach FROM UnitParts WHERE UID = 7",
        "UPDATE UnitParts SET Collected = 1 WHERE CID = 1 AND UID = 7 AND UnitPartTypeId = 3",
    };
    for (const char* sql : byVehicle) {
        SCOPED_TRACE(sql);
        const std::string plan = QueryPlan(File(), sql);
        EXPECT_NE(plan.find("USING INDEX UnitParts_UID"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
    }
}

TEST_F(SchemaTest, ASaveWithoutTheIndexGetsItAtItsNextStartWithItsRowsAndTablesAsTheyWere) {
    Exec("INSERT INTO UnitParts (CID, UID, UnitPartTypeId) VALUES (1, 4, 2)");
    Exec("DROP INDEX UnitParts_UID");
    const std::string tables =
        "SELECT name || ':' || sql FROM sqlite_master WHERE type = 'table' ORDER BY rowid";
    const std::vector<std::string> before = Column(File(), tables);

    MakeDb()->CreateDatabase();

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'UnitParts_UID'"),
              "1");
    EXPECT_EQ(Column(File(), tables), before);
    EXPECT_EQ(Scalar("SELECT UID || ':' || UnitPartTypeId FROM UnitParts"), "4:2");
}

TEST_F(SchemaTest, CompanyNameWithQuotesIsStoredAsItIs) {
    TempDir other;
    DbManager second(other.path().string(), kPackagedDb);
    second.CreateDatabase();
    second.CreateCompany("O'Neill's Yard");
    EXPECT_EQ(Column(other / "db.sqlite", "SELECT Name || '#' || CID FROM Companies ORDER BY _id"),
              (std::vector<std::string>{"Orvel Garage#1", "O'Neill's Yard#2"}));
}

// ---- Save files the start must refuse, leaving them exactly as they were -------------------

struct BadSave {
    const char* name;
    const char* message;                                    // part of the one error line
    std::function<void(const std::filesystem::path&)> make; // gets the data folder
};

void PrintTo(const BadSave& bad, std::ostream* os) {
    *os << bad.name;
}

class BadSaveTest : public ::testing::TestWithParam<BadSave> {
  protected:
    void TearDown() override {
        chmod(dir.path().c_str(), 0755);
        WallClock::useRealClock();
    }
    TempDir dir;
};

TEST_P(BadSaveTest, StartStopsWithOneClearMessageAndTheFileUntouched) {
    const BadSave& bad = GetParam();
    const auto file = dir / "db.sqlite";
    bad.make(dir.path());
    const bool existed = std::filesystem::exists(file);
    const bool regular = std::filesystem::is_regular_file(file);
    const std::string before = regular ? ReadBytes(file) : std::string();

    DbManager db(dir.path().string(), kPackagedDb);
    try {
        db.CreateDatabase();
        FAIL() << "the start went on";
    } catch (const DbError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
    ASSERT_EQ(std::filesystem::exists(file), existed);
    if (regular) {
        EXPECT_EQ(ReadBytes(file), before);
    }
    // No journal, temporary copy or other leftovers beside it.
    size_t entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        entries += entry.path() != file;
    EXPECT_EQ(entries, 0u);
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

// A real save from a first start, for the cases that spoil one.
void MakeSave(const std::filesystem::path& folder) {
    DbManager(folder.string(), kPackagedDb).CreateDatabase();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadSaveTest,
    ::testing::Values(BadSave{"NotSqlite", "is not an SQLite database",
                              [](const std::filesystem::path& d) {
                                  WriteFile(d / "db.sqlite", "my shopping list, not a save\n");
                              }},
                      BadSave{"ShortNotSqlite", "is not an SQLite database",
                              [](const std::filesystem::path& d) { WriteFile(d / "db.sqlite", "SQLite"); }},
                      BadSave{"DamagedAfterHeader", "cannot be opened",
                              [](const std::filesystem::path& d) {
                                  WriteFile(d / "db.sqlite",
                                            std::string("SQLite format 3\0", 16) + std::string(4096, '\x5a'));
                              }},
                      BadSave{"ReadOnlyFile", "is read-only",
                              [](const std::filesystem::path& d) {
                                  MakeSave(d);
                                  chmod((d / "db.sqlite").c_str(), 0444);
                              }},
                      BadSave{"FolderNotWritableWithSave", "cannot be written",
                              [](const std::filesystem::path& d) {
                                  MakeSave(d);
                                  chmod(d.c_str(), 0555);
                              }},
                      BadSave{"FolderNotWritableFirstStart", "cannot be written",
                              [](const std::filesystem::path& d) { chmod(d.c_str(), 0555); }},
                      BadSave{"SaveIsAFolder", "is not a file",
                              [](const std::filesystem::path& d) {
                                  std::filesystem::create_directory(d / "db.sqlite");
                              }},
                      // A save that lost its company but kept the yard is damaged, not a new
                      // game, with or without backups: a fresh company would take over the
                      // old player's rows.
                      BadSave{"CompanyRowsGone", "has no company but its table",
                              [](const std::filesystem::path& d) {
                                  MakeSave(d);
                                  SQLite::Database((d / "db.sqlite").string(), SQLite::OPEN_READWRITE)
                                      .exec("DELETE FROM Companies");
                              }},
                      BadSave{"CompanyTableGone", "has no company but its table",
                              [](const std::filesystem::path& d) {
                                  MakeSave(d);
                                  SQLite::Database((d / "db.sqlite").string(), SQLite::OPEN_READWRITE)
                                      .exec("DROP TABLE Companies");
                              }}),
    [](const ::testing::TestParamInfo<BadSave>& p) { return std::string(p.param.name); });

} // namespace

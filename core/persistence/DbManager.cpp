// Connection and schema: providing the file, the 24 tables, the first company, the statement
// runner and the read pattern every operation uses.
#include "core/persistence/DbManager.h"

#include "core/Utils.h"
#include "core/model/Company.h"
#include "core/persistence/DbError.h"
#include "core/persistence/SqlValue.h"
#include "engine/core/Log.h"
#include "engine/io/DurableWrite.h"
#include "engine/io/Files.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace rm {
namespace fs = std::filesystem;

namespace {

// Tables 2 to 24 in the order they are made. The column order is the save format: every
// whole-row read maps its columns by position.
struct TableDef {
    const char* name;
    const char* columns;
};
constexpr std::array<TableDef, 23> kTables = {{
    {DbManager::TABLE_PARKING_SLOTS, "(_id INTEGER PRIMARY KEY ASC, PSI INTEGER, CID INTEGER, BID INTEGER "
                                     "DEFAULT 0, Vehicles_id INTEGER DEFAULT 0, "
                                     "Level INTEGER DEFAULT 0)"},
    {DbManager::TABLE_VEHICLES, "(_id INTEGER PRIMARY KEY ASC, BID INTEGER, CID INTEGER, BuyPrice REAL, "
                                "DetachStarted INTEGER DEFAULT 0, "
                                "PartsRemoved INTEGER DEFAULT 0, Created TEXT, Modified TEXT)"},
    {DbManager::TABLE_RAMPS, "(_id INTEGER PRIMARY KEY ASC, RID INTEGER, BID INTEGER DEFAULT 0, Vehicles_id "
                             "INTEGER DEFAULT 0, CID INTEGER, "
                             "Level INTEGER DEFAULT 0, Created TEXT)"},
    {DbManager::TABLE_SELL_UNIT_PARTS_BUILDING,
     "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER DEFAULT 1)"},
    {DbManager::TABLE_UNIT_PARTS, "(UnitPartId INTEGER PRIMARY KEY ASC, CID INTEGER, UID INTEGER, "
                                  "UnitPartPrice REAL DEFAULT 0, UnitPartSellPrice "
                                  "REAL DEFAULT 0, DamagePercent REAL, UnitPartPressStatus REAL DEFAULT 0, "
                                  "UnitPartTypeId INTEGER, Collected "
                                  "INTEGER DEFAULT 0, SecondsToDetach INTEGER DEFAULT 0)"},
    {DbManager::TABLE_VEHICLE_PRESS,
     "(_id INTEGER PRIMARY KEY ASC, CID INTEGER, StorageLevel INTEGER DEFAULT 1, StorageLevelUpdateSeconds "
     "REAL "
     "DEFAULT 0, PressSpeed INTEGER DEFAULT 1, PressSpeedUpdateSeconds REAL DEFAULT 0)"},
    {DbManager::TABLE_VEHICLE_PRESS_JOBS, "(_id INTEGER PRIMARY KEY ASC, VehiclePressID INTEGER NOT NULL, "
                                          "VehiclePartID INTEGER NOT NULL, PressStatus REAL "
                                          "DEFAULT 100, PressDuration INTEGER DEFAULT 60, PressTimeLeft "
                                          "INTEGER DEFAULT 0, OutputCount INTEGER DEFAULT 1)"},
    {DbManager::TABLE_WAREHOUSE,
     "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER DEFAULT 1)"},
    {DbManager::TABLE_WAREHOUSE_ITEMS, "(_id INTEGER PRIMARY KEY ASC, ItemID INTEGER NOT NULL, CID INTEGER "
                                       "NOT NULL, ItemCount INTEGER DEFAULT 0)"},
    {DbManager::TABLE_VEHICLE_WAREHOUSE_ITEMS, "(_id INTEGER PRIMARY KEY ASC, ItemID INTEGER NOT NULL, UID "
                                               "INTEGER NOT NULL, ItemCount INTEGER DEFAULT 0)"},
    {DbManager::TABLE_SOLARPANELS,
     "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER DEFAULT 1, Status INTEGER DEFAULT 0, "
     "Collected INTEGER DEFAULT 0)"},
    {DbManager::TABLE_SHOWROOM, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER DEFAULT "
                                "1, Status INTEGER DEFAULT 0)"},
    {DbManager::TABLE_SHOWROOM_VEHICLES, "(_id INTEGER PRIMARY KEY ASC, ShowRoomID INTEGER NOT NULL, UID "
                                         "INTEGER NOT NULL, SellPrice INTEGER NOT NULL "
                                         "DEFAULT 0, SecondsToSell INTEGER NOT NULL DEFAULT 0, "
                                         "SecondsToSellLeft INTEGER NOT NULL DEFAULT 0, Created "
                                         "TEXT)"},
    {DbManager::TABLE_BIDVEHICLES, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER "
                                   "DEFAULT 1, Status INTEGER DEFAULT 0)"},
    {DbManager::TABLE_BIDVEHICLES_VEHICLES, "(_id INTEGER PRIMARY KEY ASC, BidVehiclesBuildingID INTEGER NOT "
                                            "NULL, UID INTEGER NOT NULL, BidPrice INTEGER "
                                            "DEFAULT 0, Created TEXT)"},
    {DbManager::TABLE_MANUFACTURE_FACTORY, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level "
                                           "INTEGER DEFAULT 1, Status INTEGER DEFAULT 0)"},
    {DbManager::TABLE_REPAIR_INSTITUTE, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER "
                                        "DEFAULT 1, Status INTEGER DEFAULT 0)"},
    {DbManager::TABLE_REPAIR_INSTITUTE_UPGRADES,
     "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, UpgradeID INTEGER DEFAULT 1, UpgradeLevel INTEGER "
     "DEFAULT "
     "1, UpgradeDuration INTEGER DEFAULT 0, UpgradeDurationLeft INTEGER DEFAULT 0, Created TEXT)"},
    {DbManager::TABLE_REPAIR_SCANNERS, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, ScannerID "
                                       "INTEGER DEFAULT 1, Total INTEGER DEFAULT 0, "
                                       "Created TEXT)"},
    {DbManager::TABLE_RUNNING_REPAIR_SCANNERS, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, "
                                               "VehicleID INTEGER DEFAULT 0, RampID INTEGER DEFAULT 0, "
                                               "ScannerID INTEGER DEFAULT 1, Duration INTEGER DEFAULT 0, "
                                               "DurationLeft INTEGER DEFAULT 0, Created TEXT)"},
    {DbManager::TABLE_SCANNER_RESULTS, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, VehicleID "
                                       "INTEGER DEFAULT 0, PartID INTEGER DEFAULT 0, "
                                       "ScannerID INTEGER DEFAULT 1, MaterialID INTEGER DEFAULT 0, Needed "
                                       "INTEGER DEFAULT 0, Submited INTEGER DEFAULT "
                                       "0, Created TEXT)"},
    {DbManager::TABLE_WATER_TOWER,
     "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER DEFAULT 1, M1 INTEGER DEFAULT 0, M2 "
     "INTEGER "
     "DEFAULT 0, ManagerID INTEGER DEFAULT 0, ToolID INTEGER DEFAULT 0, ProductionCount INTEGER DEFAULT 0, "
     "ProductionDuration INTEGER DEFAULT 0, ProductionDurationLeft INTEGER DEFAULT 0, Collected INTEGER "
     "DEFAULT 0, "
     "Status INTEGER DEFAULT 0)"},
    {DbManager::TABLE_CEMENT_FACTORY, "(_id INTEGER PRIMARY KEY ASC, CID INTEGER NOT NULL, Level INTEGER "
                                      "DEFAULT 1, M1 INTEGER DEFAULT 0, M2 INTEGER "
                                      "DEFAULT 0, M3 INTEGER DEFAULT 0, ManagerID INTEGER DEFAULT 0, ToolID "
                                      "INTEGER DEFAULT 0, ProductionCount "
                                      "INTEGER DEFAULT 0, ProductionDuration INTEGER DEFAULT 0, "
                                      "ProductionDurationLeft INTEGER DEFAULT 0, Collected "
                                      "INTEGER DEFAULT 0, Status INTEGER DEFAULT 0)"},
}};

// Indexes beside the tables, made after them; the tables' own texts stay as they are, since
// they are the save format. A vehicle's parts are read by its id on every parts-sales opening
// and every ramp; without this each read scans every part of every vehicle ever bought.
struct IndexDef {
    const char* name;
    const char* text;
};
constexpr std::array<IndexDef, 1> kIndexes = {{
    {"UnitParts_UID", "CREATE INDEX IF NOT EXISTS UnitParts_UID ON UnitParts(UID)"},
}};

constexpr const char* kCompaniesTable =
    "CREATE TABLE IF NOT EXISTS {0}(_id INTEGER PRIMARY KEY ASC, CID INTEGER, Name TEXT, Points INTEGER, "
    "Level "
    "INTEGER, Money REAL, Energy INTEGER, SecondsToNextUnit INTEGER, LastLogin TEXT, Created TEXT);";

// Root passes access(2) for everything, so a file or folder whose mode grants nobody write
// also counts as not writable: that is what the player meant by making it read-only.
bool Writable(const fs::path& p) {
    if (::access(p.c_str(), W_OK) != 0)
        return false;
    std::error_code ec;
    const auto perms = fs::status(p, ec).permissions();
    if (ec)
        return false;
    constexpr auto anyWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (perms & anyWrite) != fs::perms::none;
}

bool Readable(const fs::path& p) {
    return ::access(p.c_str(), R_OK) == 0;
}

// An SQLite file starts with this header; an empty file is an empty database as well.
constexpr char kSqliteHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                    'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};

bool HasSqliteHeader(const std::string& bytes) {
    return bytes.empty() || (bytes.size() >= sizeof kSqliteHeader &&
                             std::memcmp(bytes.data(), kSqliteHeader, sizeof kSqliteHeader) == 0);
}

bool FileLooksLikeSqlite(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    std::string head(sizeof kSqliteHeader, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return HasSqliteHeader(head);
}

std::optional<std::string> ReadWholeFile(const fs::path& p) {
    try {
        return io::readFile(p);
    } catch (const IoError&) {
        return std::nullopt;
    }
}

// Writes the bytes beside the target, flushes them to disk and renames over the target, so
// the target is either absent or whole. Returns an error text, empty on success.
std::string WriteAtomically(const fs::path& target, const std::string& bytes) {
    const fs::path tmp = target.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const std::string err = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return err;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const std::string err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return err;
    }
    durable::BeforeWrite("rename " + target.filename().string());
    const int renamed = ::rename(tmp.c_str(), target.c_str());
    const int renameErrno = errno;
    durable::AfterWrite();
    if (renamed != 0) {
        const std::string err = std::strerror(renameErrno);
        ::unlink(tmp.c_str());
        return err;
    }
    return {};
}

} // namespace

DbManager::DbManager(std::string dataFolder, std::string packagedDatabase)
    : dataFolder_(std::move(dataFolder)), packagedDatabase_(std::move(packagedDatabase)) {}

DbManager::~DbManager() = default;

void DbManager::CreateDb(const std::string& databaseName) {
    const std::string path = fmt::format("{0}/{1}", dataFolder_, databaseName);
    std::error_code ec;
    if (!fs::exists(dataFolder_, ec)) {
        fs::create_directories(dataFolder_, ec);
        if (ec)
            throw DbError(path, "cannot be made: its folder cannot be created (" + ec.message() + ")");
    }
    if (!fs::is_directory(dataFolder_, ec))
        throw DbError(path, "cannot be used: " + dataFolder_ + " is not a folder");
    // SQLite keeps its journal beside the file, so a folder it cannot write to makes every
    // later write fail, even on a writable file.
    if (!Writable(dataFolder_))
        throw DbError(path, "cannot be used: its folder " + dataFolder_ + " cannot be written");

    // Watched before its first copy is made, so that the crash test's trace has the save as that
    // copy left it.
    durable::WatchFile(path);
    const auto status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status))
            throw DbError(path, "is not a file");
        if (!Readable(path))
            throw DbError(path, "cannot be read");
        if (!Writable(path))
            throw DbError(path, "is read-only");
        if (!FileLooksLikeSqlite(path))
            throw DbError(path, "is not an SQLite database");
    } else {
        std::optional<std::string> packaged = ReadWholeFile(packagedDatabase_);
        if (!packaged || !HasSqliteHeader(*packaged)) {
            log::warn(
                "The packaged database {} cannot be read; the first start begins from an empty database",
                packagedDatabase_);
            packaged = std::string();
        }
        const std::string err = WriteAtomically(path, *packaged);
        if (!err.empty())
            throw DbError(path, "cannot be created: " + err);
    }
    path_ = path;
    connectionString_ = "URI=file:" + path;
}

void DbManager::CreateDatabase() {
    RefuseDamagedSave(fmt::format("{0}/{1}", dataFolder_, DatabaseName));
    CreateDb(DatabaseName);

    bool noCompany = false;
    std::string statement;
    try {
        SQLite::Database db = Open(true);
        // Some file systems open read-only without telling; stop before a run of silent
        // write failures.
        if (sqlite3_db_readonly(db.getHandle(), "main") == 1)
            throw DbError(path_, "is read-only");
        if (!SchemaComplete(db))
            CreateSchema(db);
        statement = fmt::format("SELECT * FROM {0}", TABLE_COMPANIES);
        SQLite::Statement companies(db, statement);
        noCompany = !companies.executeStep();
    } catch (const SQLite::Exception& e) {
        throw DbError(path_, std::string("cannot be opened: ") + e.what(), statement);
    }

    if (noCompany)
        CreateCompany(FIRST_COMPANY_NAME);
}

bool DbManager::SchemaComplete(SQLite::Database& db) const {
    std::vector<std::string> present;
    SQLite::Statement names(db, "SELECT name FROM sqlite_master WHERE type IN ('table', 'index')");
    while (names.executeStep())
        present.push_back(names.getColumn(0).getString());
    const auto has = [&present](const char* name) {
        return std::find(present.begin(), present.end(), name) != present.end();
    };
    if (!has(TABLE_COMPANIES))
        return false;
    for (const TableDef& table : kTables)
        if (!has(table.name))
            return false;
    for (const IndexDef& index : kIndexes)
        if (!has(index.name))
            return false;
    return true;
}

void DbManager::CreateSchema(SQLite::Database& db) {
    // Every start used to run each of these on its own connection, one durable write apiece,
    // even when the save had them all. Now a save that has them all is left alone, and one
    // that lacks any (a first start without the packaged copy, a save from before a table or
    // index was added, one a crash left half made) gets the same texts in one transaction:
    // each is "IF NOT EXISTS", so what the save already holds stays exactly as it is.
    SQLite::Transaction transaction(db);
    const std::string companies = fmt::format(kCompaniesTable, TABLE_COMPANIES);
    try {
        SQLite::Statement(db, companies).exec();
    } catch (const SQLite::Exception& e) {
        throw DbError(path_, std::string("cannot be opened: ") + e.what(), companies);
    }
    for (const TableDef& table : kTables) {
        const std::string text = std::string("CREATE TABLE IF NOT EXISTS ") + table.name + table.columns;
        // A save whose schema cannot be completed would fail every read later; stop here, where
        // the message can still name the file.
        try {
            SQLite::Statement(db, text).exec();
        } catch (const SQLite::Exception& e) {
            log::warn("Save database write failed: {} [{}]", e.what(), text);
            throw DbError(path_, std::string("cannot take the table ") + table.name, text);
        }
    }
    for (const IndexDef& index : kIndexes) {
        try {
            SQLite::Statement(db, index.text).exec();
        } catch (const SQLite::Exception& e) {
            log::warn("Save database write failed: {} [{}]", e.what(), index.text);
            throw DbError(path_, "cannot take its index", index.text);
        }
    }
    durable::BeforeWrite("commit schema");
    try {
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        durable::AfterWrite();
        throw DbError(path_, std::string("cannot take its tables: ") + e.what());
    }
    durable::AfterWrite();
}

void DbManager::CreateCompany(const std::string& name) {
    std::string statement;
    try {
        SQLite::Database db = Open(true);
        // One transaction, so a failure half-way leaves no company without its starting rows:
        // the next start simply makes the company again.
        SQLite::Transaction transaction(db);

        int id = LOGGED_IN_COMPANY_ID;
        statement = fmt::format("SELECT * from {0}", TABLE_COMPANIES);
        SQLite::Statement read(db, statement);
        int largest = 0;
        bool any = false;
        while (read.executeStep()) {
            auto company = MapReaderToObject(read);
            Utils::DebugMessage("Company Name = " + company->Name + ", lastLogin = " + company->LastLogin);
            largest = any ? std::max(largest, company->CID) : company->CID;
            any = true;
        }
        if (any)
            id = std::max(1, largest) + 1;

        const std::string now = Utils::GetNow();
        statement = fmt::format(
            "INSERT INTO {0} (Name, CID, Points, Level, Money, Energy, SecondsToNextUnit, LastLogin, "
            "Created) values ('{1}', {2}, {3}, {4}, {5}, {6}, {7}, '{8}', '{9}')",
            TABLE_COMPANIES, sql::Escape(name), id, Company::ON_CREATE_POINTS, Company::ON_CREATE_LEVEL,
            Company::ON_CREATE_MONEY, Company::ON_CREATE_ENERGY, Company::ON_CREATE_SECONDS_TO_NEXT_UNIT,
            sql::Escape(now), sql::Escape(now));
        SQLite::Statement(db, statement).exec();

        for (const std::string& text :
             {BuyVehiclePressBuildingText(id), BuyWarehouseText(id), BuyParkingSlotText(1, id),
              BuyRampText(1, id, now), Buy_SellVehiclePartsBuildingText(id)}) {
            statement = text;
            SQLite::Statement(db, statement).exec();
        }
        durable::BeforeWrite("commit new company");
        try {
            transaction.commit();
        } catch (...) {
            durable::AfterWrite();
            throw;
        }
        durable::AfterWrite();
    } catch (const SQLite::Exception& e) {
        throw DbError(path_, std::string("cannot take the new company: ") + e.what(), statement);
    }
}

namespace {

int ExecOn(SQLite::Database& db, const std::string& queryString, bool returnLastInsertId) {
    SQLite::Statement command(db, queryString);
    command.exec();
    if (!returnLastInsertId)
        return 0;
    SQLite::Statement lastId(db, "SELECT last_insert_rowid()");
    if (!lastId.executeStep())
        return -1;
    return static_cast<int>(lastId.getColumn(0).getInt64());
}

} // namespace

int DbManager::CreateCommand(const std::string& queryString, bool returnLastInsertId) {
    if (unit_) {
        // Inside a unit nothing is durable until its commit; a statement that fails fails the
        // whole unit, so no half of an action is ever kept.
        if (!unit_->db || unit_->failed) {
            log::warn("Save database write skipped: its unit of work has already failed [{}]", queryString);
            unit_->failed = true;
            return -1;
        }
        try {
            return ExecOn(*unit_->db, queryString, returnLastInsertId);
        } catch (const std::exception& e) {
            log::warn("Save database write failed: {} [{}]", e.what(), queryString);
            unit_->failed = true;
            return -1;
        }
    }
    try {
        SQLite::Database db = Open(true);
        durable::BeforeWrite("statement");
        int result = -1;
        try {
            result = ExecOn(db, queryString, returnLastInsertId);
        } catch (...) {
            durable::AfterWrite();
            throw;
        }
        durable::AfterWrite();
        return result;
    } catch (const std::exception& e) {
        // Never to the game: the operation gives -1 and play goes on. The log keeps the trace.
        log::warn("Save database write failed: {} [{}]", e.what(), queryString);
        return -1;
    }
}

SQLite::Database DbManager::Open(bool writable) const {
    // An empty name would open a private temporary database and lose every write.
    if (path_.empty())
        throw SQLite::Exception("the save database has not been provided (CreateDatabase)", SQLITE_MISUSE);
    return SQLite::Database(path_, writable ? SQLite::OPEN_READWRITE : SQLite::OPEN_READONLY);
}

DbManager::Unit::Unit() = default;
DbManager::Unit::~Unit() = default;
DbManager::Connection::Connection(SQLite::Database& unit) : db_(&unit) {}
DbManager::Connection::Connection(std::unique_ptr<SQLite::Database> own)
    : own_(std::move(own)), db_(own_.get()) {}
DbManager::Connection::Connection(Connection&&) noexcept = default;
DbManager::Connection::~Connection() = default;

DbManager::Connection DbManager::OpenForRead(const std::string& query) const {
    // Inside a unit a read sees what the unit wrote so far.
    if (unit_ && unit_->db)
        return Connection(*unit_->db);
    try {
        return Connection(std::make_unique<SQLite::Database>(Open(false)));
    } catch (const SQLite::Exception& e) {
        throw DbError(path_.empty() ? std::string(DatabaseName) : path_,
                      std::string("could not be read: ") + e.what(), query);
    }
}

void DbManager::Read(const std::string& query, const RowReader& onRow) const {
    const Connection db = OpenForRead(query);
    ReadOn(*db, query, onRow);
}

void DbManager::ReadOn(SQLite::Database& db, const std::string& query, const RowReader& onRow) const {
    try {
        SQLite::Statement reader(db, query);
        while (reader.executeStep())
            onRow(reader);
    } catch (const SQLite::Exception& e) {
        throw DbError(path_, std::string("could not be read: ") + e.what(), query);
    }
}

int DbManager::ReadInt(const std::string& query) const {
    int value = 0;
    Read(query, [&](SQLite::Statement& row) { value = row.getColumn(0).getInt(); });
    return value;
}

int DbManager::RefuseWrite(const char* operation, float value) const {
    log::error("{}: refusing to store the value {}; the save keeps its previous value", operation, value);
    return -1;
}

} // namespace rm

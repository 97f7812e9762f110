// A save that lost its company is damaged, not new.
#include "core/persistence/DbError.h"
#include "core/persistence/DbManager.h"
#include "core/persistence/SaveBackups.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <filesystem>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace rm {

void DbManager::RefuseDamagedSave(const std::string& path) const {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return; // none yet (a first start), or not a file: CreateDb says which
    if (std::filesystem::file_size(path, ec) == 0 && !ec) {
        // SQLite reads an empty file as an empty database; after a start that worked (there
        // are backups) it is a save that lost everything.
        if (SaveBackups(dataFolder_).newest())
            throw DbError(path, "is empty while backups of it exist: it is damaged, not a new game");
        return;
    }
    std::vector<std::string> tables;
    bool hasCompany = false;
    try {
        SQLite::Database db(path, SQLite::OPEN_READONLY);
        SQLite::Statement list(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
        while (list.executeStep())
            tables.push_back(list.getColumn(0).getString());
        for (const std::string& table : tables)
            if (table == TABLE_COMPANIES)
                hasCompany =
                    db.execAndGet(fmt::format("SELECT EXISTS (SELECT 1 FROM \"{}\")", table)).getInt() != 0;
        if (hasCompany)
            return;
        for (const std::string& table : tables)
            if (db.execAndGet(fmt::format("SELECT EXISTS (SELECT 1 FROM \"{}\")", table)).getInt() != 0)
                throw DbError(path, fmt::format("has no company but its table {} holds rows: it is damaged, "
                                                "not a new game",
                                                table));
    } catch (const SQLite::Exception&) {
        // Not readable as a database: CreateDb and the first reads name the fault.
    }
}

} // namespace rm

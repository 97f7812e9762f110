#include "core/persistence/UnitOfWork.h"

#include "core/persistence/DbManager.h"
#include "engine/core/Log.h"
#include "engine/io/DurableWrite.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

namespace rm {

UnitOfWork::UnitOfWork(DbManager& db) : db_(db) {
    if (db_.unit_) {
        ++db_.unit_->depth;
        return;
    }
    outermost_ = true;
    auto unit = std::make_unique<DbManager::Unit>();
    unit->depth = 1;
    try {
        unit->db = std::make_unique<SQLite::Database>(db_.Open(true));
        // Immediate: the write lock is taken now, so a unit never fails half-way for a lock
        // another process took after its first read.
        unit->db->exec("BEGIN IMMEDIATE");
    } catch (const std::exception& e) {
        // Every statement of this unit is then skipped with -1; the action stores nothing.
        log::warn("Save database: a unit of work could not begin: {}", e.what());
        unit->db.reset();
        unit->failed = true;
    }
    db_.unit_ = std::move(unit);
}

UnitOfWork::~UnitOfWork() {
    if (!db_.unit_)
        return;
    if (!outermost_) {
        --db_.unit_->depth;
        return;
    }
    if (!done_)
        Rollback();
    db_.unit_.reset();
}

int UnitOfWork::Exec(const std::string& queryString, bool returnLastInsertId) {
    return db_.CreateCommand(queryString, returnLastInsertId);
}

void UnitOfWork::Read(const std::string& query, const std::function<void(SQLite::Statement&)>& onRow) const {
    db_.Read(query, onRow);
}

void UnitOfWork::Fail() {
    if (db_.unit_)
        db_.unit_->failed = true;
}

bool UnitOfWork::Failed() const {
    return !db_.unit_ || db_.unit_->failed;
}

bool UnitOfWork::Commit() {
    if (done_ || !db_.unit_) {
        log::error("UnitOfWork::Commit called twice");
        return false;
    }
    if (!outermost_)
        return !db_.unit_->failed;
    done_ = true;
    DbManager::Unit& unit = *db_.unit_;
    if (unit.failed || !unit.db) {
        Rollback();
        db_.unit_.reset();
        log::warn("Save database: the action was not stored (a statement failed); nothing of it was kept");
        return false;
    }
    durable::BeforeWrite("commit");
    bool committed = true;
    try {
        unit.db->exec("COMMIT");
    } catch (const std::exception& e) {
        log::warn("Save database: the action could not be committed: {}; nothing of it was kept", e.what());
        committed = false;
    }
    durable::AfterWrite();
    if (!committed)
        Rollback();
    db_.unit_.reset();
    return committed;
}

void UnitOfWork::Rollback() {
    DbManager::Unit& unit = *db_.unit_;
    if (!unit.db)
        return;
    try {
        // After a failed COMMIT SQLite may have ended the transaction itself.
        if (!unit.db->getHandle() || sqlite3_get_autocommit(unit.db->getHandle()) == 0)
            unit.db->exec("ROLLBACK");
    } catch (const std::exception& e) {
        log::warn("Save database: the rollback failed: {}", e.what());
    }
}

} // namespace rm

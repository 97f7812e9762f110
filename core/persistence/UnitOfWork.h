#pragma once
// One player action's writes as one transaction on one connection: all of them are stored, or
// none. While a unit is open every DbManager operation joins it (its statements run on the
// unit's connection and its reads see what the unit wrote so far), so an action is written with
// the operations it always used and only the action runner needs to know about units.
//
// Units nest: a unit opened while another is open joins it, and only the outermost commits.
// A statement that fails inside a unit fails the whole unit; Commit then rolls it back and
// says so. A unit left without Commit (an exception, an early return) is rolled back.
//
// Exec and Read keep the contracts of the save layer: Exec returns the new row id when asked,
// 0 otherwise, and -1 on failure (logged, never thrown); Read throws DbError.
#include "core/Forward.h"

#include <functional>
#include <string>

namespace SQLite {
class Statement;
}

namespace rm {

class UnitOfWork {
  public:
    explicit UnitOfWork(DbManager& db);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    int Exec(const std::string& queryString, bool returnLastInsertId = false);
    void Read(const std::string& query, const std::function<void(SQLite::Statement&)>& onRow) const;

    // The outermost unit commits: true when every statement and the commit went through,
    // false (everything rolled back, one log line) otherwise. A joined unit commits nothing
    // and answers whether the unit has failed so far. Commit once; a second call answers false.
    bool Commit();
    // Marks the whole unit failed: its outermost Commit rolls everything back.
    void Fail();
    // True once any statement of the unit failed (or the transaction could not begin).
    bool Failed() const;
    // True for the unit that began the transaction.
    bool Outermost() const { return outermost_; }

  private:
    void Rollback();

    DbManager& db_;
    bool outermost_ = false;
    bool done_ = false;
};

} // namespace rm

// One unit of work: every statement of an action stored, or none of them; reads inside see
// what the unit wrote; a unit inside a unit joins it; a unit left uncommitted is undone.
#include "core/persistence/UnitOfWork.h"

#include "DbFixture.h"
#include "core/model/Company.h"
#include "core/persistence/DbError.h"
#include "engine/io/DurableWrite.h"

using namespace rm;
using namespace rm::test;

namespace {

class UnitOfWorkTest : public DbFixture {
  protected:
    float StoredMoney() {
        SQLite::Database raw((dir / "db.sqlite").string());
        return static_cast<float>(raw.execAndGet("SELECT Money FROM Companies WHERE CID = 1").getDouble());
    }
    int StoredEnergy() {
        SQLite::Database raw((dir / "db.sqlite").string());
        return raw.execAndGet("SELECT Energy FROM Companies WHERE CID = 1").getInt();
    }
    // The save refuses every change of the company's energy, as a full disk would refuse the
    // second statement of an action.
    void RefuseEnergyWrites() {
        SQLite::Database raw((dir / "db.sqlite").string(), SQLite::OPEN_READWRITE);
        raw.exec("CREATE TRIGGER refuse BEFORE UPDATE OF Energy ON Companies BEGIN SELECT RAISE(ABORT, "
                 "'refused'); END");
    }
};

TEST_F(UnitOfWorkTest, EveryStatementIsStoredByOneCommit) {
    const long before = durable::WriteCount();
    {
        UnitOfWork unit(*db);
        EXPECT_EQ(db->UpdateMoney(900, 1), 0);
        EXPECT_EQ(db->UpdateEnergy(12, 1), 0);
        // A read inside the unit sees its own writes; nothing is on disk yet.
        EXPECT_EQ(db->GetCompany(1)->Money, 900.f);
        EXPECT_EQ(durable::WriteCount(), before);
        EXPECT_TRUE(unit.Commit());
    }
    EXPECT_EQ(durable::WriteCount(), before + 1);
    EXPECT_EQ(StoredMoney(), 900.f);
    EXPECT_EQ(StoredEnergy(), 12);
}

TEST_F(UnitOfWorkTest, AFailedStatementUndoesTheWholeUnit) {
    RefuseEnergyWrites();
    {
        UnitOfWork unit(*db);
        EXPECT_EQ(db->UpdateMoney(900, 1), 0);
        EXPECT_EQ(db->UpdateEnergy(12, 1), -1);
        EXPECT_TRUE(unit.Failed());
        // Later statements are not even tried: nothing of the action may be kept.
        EXPECT_EQ(db->UpdateLevel(4, 1), -1);
        EXPECT_FALSE(unit.Commit());
    }
    EXPECT_EQ(StoredMoney(), 500.f);
    EXPECT_EQ(db->GetCompany(1)->Level, 1);
    EXPECT_FALSE(db->InUnitOfWork());
    // The save works as before once the unit is over.
    EXPECT_EQ(db->UpdateMoney(700, 1), 0);
    EXPECT_EQ(StoredMoney(), 700.f);
}

TEST_F(UnitOfWorkTest, AUnitLeftWithoutCommitIsRolledBack) {
    {
        UnitOfWork unit(*db);
        db->UpdateMoney(900, 1);
    }
    EXPECT_EQ(StoredMoney(), 500.f);
    {
        UnitOfWork unit(*db);
        db->UpdateMoney(901, 1);
        try {
            throw DbError("db.sqlite", "could not be read");
        } catch (const DbError&) {
        }
    }
    EXPECT_EQ(StoredMoney(), 500.f);
}

TEST_F(UnitOfWorkTest, AUnitInsideAUnitJoinsItAndOnlyTheOuterCommits) {
    {
        UnitOfWork outer(*db);
        db->UpdateMoney(900, 1);
        {
            UnitOfWork inner(*db);
            EXPECT_FALSE(inner.Outermost());
            db->UpdateEnergy(12, 1);
            EXPECT_TRUE(inner.Commit());
        }
        // The inner commit stored nothing on its own.
        EXPECT_EQ(StoredMoney(), 500.f);
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(StoredMoney(), 900.f);
    EXPECT_EQ(StoredEnergy(), 12);

    {
        UnitOfWork outer(*db);
        db->UpdateMoney(100, 1);
        {
            UnitOfWork inner(*db);
            inner.Fail();
        }
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(StoredMoney(), 900.f);
}

TEST_F(UnitOfWorkTest, ExecKeepsTheSaveLayersContract) {
    {
        UnitOfWork unit(*db);
        const int id = unit.Exec("INSERT INTO Warehouse (CID, Level) VALUES (7, 1)", true);
        EXPECT_GT(id, 0);
        EXPECT_EQ(unit.Exec("UPDATE Warehouse SET Level = 2 WHERE CID = 7"), 0);
        int level = 0;
        unit.Read("SELECT Level FROM Warehouse WHERE CID = 7",
                  [&](SQLite::Statement& row) { level = row.getColumn(0).getInt(); });
        EXPECT_EQ(level, 2);
        EXPECT_EQ(unit.Exec("INSERT INTO NoSuchTable VALUES (1)"), -1);
        EXPECT_FALSE(unit.Commit());
    }
    SQLite::Database raw((dir / "db.sqlite").string());
    EXPECT_EQ(raw.execAndGet("SELECT COUNT(*) FROM Warehouse WHERE CID = 7").getInt(), 0);
}

} // namespace

#pragma once
// A save that refuses one kind of write to one table (a full disk, a file made read-only, seen
// from the action's side), and the balances an action must leave as they were when it is
// refused: the money in memory and in the save, the diamonds in memory and in their file.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Company.h"
#include "core/persistence/DbManager.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace rm::test {

// While it lives (or until Lift), every `event` (INSERT, UPDATE or DELETE) on `table` fails.
class SaveRefusal {
  public:
    SaveRefusal(DbManager& db, std::string table, const std::string& event)
        : db_(db), name_("refuse_" + table + "_" + event) {
        EXPECT_EQ(db_.CreateCommand("CREATE TRIGGER " + name_ + " BEFORE " + event + " ON " + table +
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END"),
                  0)
            << name_;
    }
    ~SaveRefusal() { Lift(); }
    SaveRefusal(const SaveRefusal&) = delete;
    SaveRefusal& operator=(const SaveRefusal&) = delete;

    void Lift() {
        if (lifted_)
            return;
        lifted_ = true;
        EXPECT_EQ(db_.CreateCommand("DROP TRIGGER " + name_), 0) << name_;
    }

  private:
    DbManager& db_;
    std::string name_;
    bool lifted_ = false;
};

struct Balances {
    float money = 0;
    float storedMoney = 0;
    int diamonds = 0;
    int fileDiamonds = 0;

    static Balances Of(DataManager& hub, const std::filesystem::path& dataDir) {
        Balances b;
        b.money = hub.company->Money;
        b.storedMoney = hub.dbManager->GetCompany(hub.company->CID)->Money;
        b.diamonds = PlayerData::instance()->GetDiamonds();
        PlayerData fromFile;
        fromFile.saveFile = dataDir / PlayerData::kFileName;
        fromFile.Read();
        b.fileDiamonds = fromFile.diamonds;
        return b;
    }
    bool operator==(const Balances&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Balances& b) {
    return os << "money " << b.money << " (saved " << b.storedMoney << "), diamonds " << b.diamonds
              << " (file " << b.fileDiamonds << ")";
}

} // namespace rm::test

#include "core/persistence/ColumnCheck.h"

#include "core/persistence/DamagedValues.h"
#include "engine/core/Log.h"

#include <SQLiteCpp/Column.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sqlite3.h>
#include <string>

namespace rm::db_columns {

namespace {

// A damaged save can hold any length of text in a number column; the warning quotes the start.
constexpr std::size_t kQuoted = 40;

std::string Shown(const SQLite::Column& c) {
    switch (c.getType()) {
    case SQLITE_NULL:
        return "NULL";
    case SQLITE_BLOB:
        return "a blob of " + std::to_string(c.getBytes()) + " bytes";
    case SQLITE_TEXT: {
        std::string text = c.getString();
        if (text.size() > kQuoted)
            text = text.substr(0, kQuoted) + "...";
        return "'" + text + "'";
    }
    default:
        return c.getString();
    }
}

void Warn(SQLite::Statement& r, int column, std::string_view table, const SQLite::Column& c,
          std::string_view readAs) {
    log::warn("{}.{} holds {}, which no game reaches; read as {}", table, r.getColumnName(column), Shown(c),
              readAs);
    DamagedValues::Note();
}

// A whole number held as such; text, NULL and blobs are not numbers, whatever they spell.
bool IsNumber(const SQLite::Column& c) {
    return c.getType() == SQLITE_INTEGER || c.getType() == SQLITE_FLOAT;
}

int WholeAtLeast(SQLite::Statement& r, int column, std::string_view table, int least) {
    const SQLite::Column c = r.getColumn(column);
    if (!IsNumber(c)) {
        Warn(r, column, table, c, std::to_string(least));
        return least;
    }
    const double asReal = c.getDouble();
    if (!(asReal >= least)) {
        Warn(r, column, table, c, std::to_string(least));
        return least;
    }
    constexpr int kMost = std::numeric_limits<int>::max();
    if (asReal > kMost) {
        Warn(r, column, table, c, std::to_string(kMost));
        return kMost;
    }
    return c.getType() == SQLITE_INTEGER ? static_cast<int>(c.getInt64()) : static_cast<int>(asReal);
}

} // namespace

float MoneyColumn(SQLite::Statement& r, int column, std::string_view table) {
    const SQLite::Column c = r.getColumn(column);
    if (!IsNumber(c)) {
        Warn(r, column, table, c, "0");
        return 0.0f;
    }
    const double money = c.getDouble();
    // A debt is left as it stands: the game's own charges have no floor, so a save may hold one.
    if (std::isnan(money) || money < -kMaxMoney) {
        Warn(r, column, table, c, "0");
        return 0.0f;
    }
    if (money > kMaxMoney) {
        Warn(r, column, table, c, fmt::format("{:.0f}", kMaxMoney));
        return static_cast<float>(kMaxMoney);
    }
    return static_cast<float>(money);
}

int LevelColumn(SQLite::Statement& r, int column, std::string_view table) {
    return WholeAtLeast(r, column, table, 1);
}

int CountColumn(SQLite::Statement& r, int column, std::string_view table) {
    return WholeAtLeast(r, column, table, 0);
}

int LeftWithinWhole(int left, int whole, std::string_view table, std::string_view column) {
    // A whole of 0 is not known (a row stored without it): there is nothing to hold it to.
    if (whole <= 0 || left <= whole)
        return left;
    log::warn("{}.{} holds {}, more than the whole {} s, which no game reaches; read as {}", table, column,
              left, whole, whole);
    DamagedValues::Note();
    return whole;
}

} // namespace rm::db_columns

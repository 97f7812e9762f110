#pragma once
// Column reads for values that play can only keep within bounds: money, levels and counts. A
// save edited by hand or damaged on disk may hold a negative balance, a balance no player can
// reach, text or NULL where a number belongs; such a value is brought to the nearest one the
// game can hold, with one warning naming the table, the column and what was there, so that the
// bar never shows "null" or "0$" for a fortune. Persistence sources only (SQLiteCpp).
#include <SQLiteCpp/Statement.h>
#include <string_view>

namespace rm::db_columns {

// More dollars than any game can earn; a stored balance above it (or +infinity) reads as this.
inline constexpr double kMaxMoney = 1e9;

// Dollars: a number up to kMaxMoney. NULL, text, NaN and -infinity read as 0. A debt is kept:
// the game's own charges have no floor (see DataManager::SetMoney), so it is not damage.
float MoneyColumn(SQLite::Statement& r, int column, std::string_view table);
// A level: a whole number of at least 1; NULL, text and anything below read as 1.
int LevelColumn(SQLite::Statement& r, int column, std::string_view table);
// A count or amount: a whole number of at least 0; NULL, text and negatives read as 0. Above
// the 32 bits the game counts in, the largest 32-bit number.
int CountColumn(SQLite::Statement& r, int column, std::string_view table);
// Time left on a record that only counts down from its whole duration: never more than that
// whole (a damaged save's 2e9 would show decades on its clock). More reads as the whole, with one
// warning naming the table and the column. A whole of 0 or less is not known and holds nothing.
int LeftWithinWhole(int left, int whole, std::string_view table, std::string_view column);

} // namespace rm::db_columns

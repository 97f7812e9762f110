#pragma once
// Typed column reads by position, for the persistence sources only (pulls in SQLiteCpp).
// Integers are read as 32 bits, REAL columns as floats, text as strings ("" for NULL).
#include <string>

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>

namespace rm::db_columns {

inline int Int(SQLite::Statement& r, int column) { return r.getColumn(column).getInt(); }
inline float Float(SQLite::Statement& r, int column) { return static_cast<float>(r.getColumn(column).getDouble()); }
inline std::string Text(SQLite::Statement& r, int column) { return r.getColumn(column).getText(); }

} // namespace rm::db_columns

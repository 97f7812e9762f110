#pragma once
// Typed column reads by position, for the persistence sources only (pulls in SQLiteCpp).
// Integers are read as 32 bits, REAL columns as floats, text as strings ("" for NULL).
#include "core/persistence/ColumnCheck.h"

#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <string>
#include <string_view>

namespace rm::db_columns {

inline int Int(SQLite::Statement& r, int column) {
    return r.getColumn(column).getInt();
}
inline float Float(SQLite::Statement& r, int column) {
    return static_cast<float>(r.getColumn(column).getDouble());
}
inline std::string Text(SQLite::Statement& r, int column) {
    return r.getColumn(column).getText();
}

// The four columns of a bought-once building row (_id, CID, Level, Status): showroom, repair
// institute, manufacture factory. The level sets the showroom's room and its upgrade price: a
// damaged one is brought in range with one warning naming the table.
template <class Record> void FillOwnedBuilding(SQLite::Statement& r, Record& record, std::string_view table) {
    record._id = Int(r, 0);
    record.CID = Int(r, 1);
    record.Level = LevelColumn(r, 2, table);
    record.Status = Int(r, 3);
}

} // namespace rm::db_columns

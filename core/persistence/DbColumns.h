#pragma once
// Typed column reads by position, for the persistence sources only (pulls in SQLiteCpp).
// Integers are read as 32 bits, REAL columns as floats, text as strings ("" for NULL).
#include <SQLiteCpp/Column.h>
#include <SQLiteCpp/Statement.h>
#include <string>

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
// institute, manufacture factory.
template <class Record> void FillOwnedBuilding(SQLite::Statement& r, Record& record) {
    record._id = Int(r, 0);
    record.CID = Int(r, 1);
    record.Level = Int(r, 2);
    record.Status = Int(r, 3);
}

} // namespace rm::db_columns

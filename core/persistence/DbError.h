#pragma once
// A save-database failure that the asking action must handle: the file cannot be provided or
// opened at start, or a read fails. Writes never throw (they give -1). what() is one line that
// names the file, fit to show as it stands.
#include <stdexcept>
#include <string>

namespace rm {

class DbError : public std::runtime_error {
  public:
    // `statement` is the SQL that failed, empty when no statement was involved.
    DbError(const std::string& file, const std::string& problem, std::string statement = {});
    const std::string& file() const { return file_; }
    const std::string& statement() const { return statement_; }

  private:
    std::string file_;
    std::string statement_;
};

} // namespace rm

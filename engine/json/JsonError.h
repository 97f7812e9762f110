#pragma once
// A JSON text that could not be read or written as asked: bad syntax (with the line and
// column), a value of the wrong kind, or text that is not UTF-8. `source()` names where the
// text came from (a file path, "version manifest"...), so the log says which file to fix.
#include <stdexcept>
#include <string>

namespace rm {

class JsonError : public std::runtime_error {
  public:
    // what() reads "<source>:<line>:<column>: <message>", without the parts that are unknown.
    JsonError(std::string source, std::string message, int line = 0, int column = 0);

    const std::string& source() const { return source_; }
    const std::string& message() const { return message_; }
    // 1-based; 0 when the error is not tied to a place in the text.
    int line() const { return line_; }
    int column() const { return column_; }

  private:
    std::string source_;
    std::string message_;
    int line_;
    int column_;
};

} // namespace rm

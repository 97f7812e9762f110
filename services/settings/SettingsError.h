#pragma once
// A settings file the game cannot use. what() reads "<file>:<line>:<column>: <message>"
// (without the place when the fault has none), so the log says which file and line to fix.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace rm {

class SettingsError : public std::runtime_error {
  public:
    SettingsError(std::filesystem::path file, std::string message, int line = 0, int column = 0);

    const std::filesystem::path& file() const { return file_; }
    const std::string& message() const { return message_; }
    // 1-based; 0 when the fault is not tied to a line.
    int line() const { return line_; }
    int column() const { return column_; }

  private:
    std::filesystem::path file_;
    std::string message_;
    int line_;
    int column_;
};

} // namespace rm

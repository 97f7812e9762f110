#include "services/settings/SettingsError.h"

#include <fmt/format.h>

namespace rm {

namespace {
std::string describe(const std::filesystem::path& file, const std::string& message, int line, int column) {
    if (line > 0 && column > 0)
        return fmt::format("{}:{}:{}: {}", file.string(), line, column, message);
    if (line > 0)
        return fmt::format("{}:{}: {}", file.string(), line, message);
    return fmt::format("{}: {}", file.string(), message);
}
} // namespace

SettingsError::SettingsError(std::filesystem::path file, std::string message, int line, int column)
    : std::runtime_error(describe(file, message, line, column)), file_(std::move(file)),
      message_(std::move(message)), line_(line), column_(column) {}

} // namespace rm

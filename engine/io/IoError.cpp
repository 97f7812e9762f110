#include "engine/io/IoError.h"

#include <cerrno>

namespace rm {
namespace {
std::string describe(const std::string& op, const std::filesystem::path& path, const std::string& reason) {
    return op + " " + path.string() + ": " + reason;
}
} // namespace

IoError::IoError(std::string operation, std::filesystem::path path, std::error_code code)
    : std::runtime_error(describe(operation, path, code.message())), operation_(std::move(operation)),
      path_(std::move(path)), reason_(code.message()), code_(code) {}

IoError::IoError(std::string operation, std::filesystem::path path, std::string reason)
    : std::runtime_error(describe(operation, path, reason)), operation_(std::move(operation)),
      path_(std::move(path)), reason_(std::move(reason)) {}

IoError IoError::fromErrno(std::string operation, std::filesystem::path path) {
    return IoError(std::move(operation), std::move(path), std::error_code(errno, std::generic_category()));
}

} // namespace rm

#pragma once
// A file or folder operation that failed: which path, what was being done, and the operating
// system's reason. Thrown by the file helpers so a caller handles the failure on purpose.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace rm {

class IoError : public std::runtime_error {
  public:
    // what() reads "<operation> <path>: <reason>", e.g. "write /x/vx.bin: Permission denied".
    IoError(std::string operation, std::filesystem::path path, std::error_code code);
    IoError(std::string operation, std::filesystem::path path, std::string reason);

    const std::string& operation() const { return operation_; }
    const std::filesystem::path& path() const { return path_; }
    const std::string& reason() const { return reason_; }
    // The OS error when there was one (ENOENT, EACCES...); empty otherwise.
    std::error_code code() const { return code_; }

    // An IoError from errno, as it stands right after a failed call.
    static IoError fromErrno(std::string operation, std::filesystem::path path);

  private:
    std::string operation_;
    std::filesystem::path path_;
    std::string reason_;
    std::error_code code_;
};

} // namespace rm

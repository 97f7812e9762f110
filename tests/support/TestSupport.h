#pragma once
// Shared helpers for the tests: a log capture, a temporary folder that cleans up, and
// environment variables set for one test.
#include "engine/core/Log.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rm::test {

// Records every log line while it lives.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear() { lines_.clear(); }

  private:
    int token_;
    std::vector<std::string> lines_;
};

// The whole of a file, or empty when it cannot be read (missing, a folder, no permission).
std::string fileText(const std::filesystem::path& path);

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Sets or clears environment variables for one test and puts them back afterwards.
class EnvGuard {
  public:
    EnvGuard() = default;
    ~EnvGuard();
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;
    // nullopt clears the variable.
    void set(const std::string& name, const std::optional<std::string>& value);

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Clears the proxy settings of the environment: a proxy would swallow the requests that the
// web tests send to their local server on 127.0.0.1.
void ClearProxyEnvironment();

} // namespace rm::test

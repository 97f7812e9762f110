#include "engine/io/Paths.h"

#include "engine/io/IoError.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kAppFolder = "rustmere";

std::optional<fs::path> absoluteEnv(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v)
        return std::nullopt;
    fs::path p(v);
    if (!p.is_absolute())
        return std::nullopt;
    return p;
}

std::optional<fs::path> homeDir() {
    if (auto h = absoluteEnv("HOME"))
        return h;
    // No HOME (a service account, a bare container): ask the password database.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buf(size > 0 ? size_t(size) : 16384, '\0');
    passwd pw{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return fs::path(found->pw_dir);
    return std::nullopt;
}

// $VAR/rustmere, else ~/<fallback>/rustmere, else empty.
fs::path xdgFolder(const char* variable, const char* homeRelative) {
    if (auto base = absoluteEnv(variable))
        return *base / kAppFolder;
    if (auto home = homeDir())
        return *home / homeRelative / kAppFolder;
    return {};
}

std::string_view stripLeadingSlashes(std::string_view s) {
    while (!s.empty() && s.front() == '/')
        s.remove_prefix(1);
    return s;
}

Paths& currentStorage() {
    static Paths paths = Paths::fromEnvironment();
    return paths;
}

} // namespace

Paths Paths::fromEnvironment(const fs::path& defaultAssets, const fs::path& installedAssets) {
    Paths p;
    p.dataDir_ = xdgFolder("XDG_DATA_HOME", ".local/share");
    p.stateDir_ = xdgFolder("XDG_STATE_HOME", ".local/state");
    fs::path config = xdgFolder("XDG_CONFIG_HOME", ".config");
    if (!config.empty())
        p.settingsFile_ = config / "settings.json";
    std::error_code ec;
    const char* assets = std::getenv("RUSTMERE_ASSETS");
    if (!installedAssets.empty() && fs::is_directory(installedAssets, ec))
        p.assetsDir_ = installedAssets;
    else if (assets && *assets)
        p.assetsDir_ = fs::path(assets);
    else
        p.assetsDir_ = defaultAssets;
    return p;
}

fs::path Paths::besideProgram(const fs::path& relative) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty())
        return {};
    return (self.parent_path() / relative).lexically_normal();
}

Paths& Paths::current() {
    return currentStorage();
}

void Paths::setCurrent(const Paths& paths) {
    currentStorage() = paths;
}

fs::path Paths::dataFile(std::string_view name) const {
    return dataDir_ / stripLeadingSlashes(name);
}

fs::path Paths::assetFile(std::string_view relative) const {
    return assetsDir_ / stripLeadingSlashes(relative);
}

const fs::path& Paths::ensureDataDir() const {
    if (dataDir_.empty())
        throw IoError("create folder", dataDir_,
                      "no data folder: neither XDG_DATA_HOME nor a home folder is set (use --data-dir)");
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec)
        throw IoError("create folder", dataDir_, ec);
    struct stat st {};
    if (::stat(dataDir_.c_str(), &st) != 0)
        throw IoError::fromErrno("create folder", dataDir_);
    if (!S_ISDIR(st.st_mode))
        throw IoError("create folder", dataDir_, std::error_code(ENOTDIR, std::generic_category()));
    if (::access(dataDir_.c_str(), W_OK | X_OK) != 0)
        throw IoError::fromErrno("write to folder", dataDir_);
    return dataDir_;
}

} // namespace rm

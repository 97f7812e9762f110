#pragma once
// Where the game keeps things on this machine:
//   data folder    $XDG_DATA_HOME/rustmere, else ~/.local/share/rustmere (saves, preferences,
//                  the notification queue); --data-dir overrides it
//   settings file  $XDG_CONFIG_HOME/rustmere/settings.json, else ~/.config/rustmere/...;
//                  --settings overrides it
//   assets folder  $RUSTMERE_ASSETS, else the folder the build packaged (RUSTMERE_ASSETS_DIR),
//                  which the app passes in; --assets overrides both
// As the XDG rules ask, an unset, empty or relative XDG variable is ignored.
#include <filesystem>
#include <string_view>

namespace rm {

class Paths {
  public:
    // Resolved from the environment now; `defaultAssets` is used when RUSTMERE_ASSETS is unset.
    static Paths fromEnvironment(const std::filesystem::path& defaultAssets = {});

    // The process's paths: the app sets them once at start-up from its options; until then
    // they are fromEnvironment() with no packaged assets folder.
    static Paths& current();
    static void setCurrent(const Paths& paths);

    // Empty when neither the XDG variable nor a home folder could be found.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    void setSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    void setAssetsDir(std::filesystem::path dir) { assetsDir_ = std::move(dir); }

    // A file in the data folder. A leading "/" is dropped ("/vx.bin" is how the game names its
    // preferences file), so the name can never escape to the root of the disk.
    std::filesystem::path dataFile(std::string_view name) const;
    // A file in the assets folder, by its path inside it ("catalogue/levels.json").
    std::filesystem::path assetFile(std::string_view relative) const;

    // Creates the data folder if needed and checks that it can be written; throws IoError
    // naming the folder and the reason otherwise. Returns the folder.
    const std::filesystem::path& ensureDataDir() const;

  private:
    std::filesystem::path dataDir_;
    std::filesystem::path settingsFile_;
    std::filesystem::path assetsDir_;
};

} // namespace rm

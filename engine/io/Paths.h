#pragma once
// Where the game keeps things on this machine:
//   data folder    $XDG_DATA_HOME/rustmere, else ~/.local/share/rustmere (saves, preferences,
//                  the notification queue); --data-dir overrides it
//   settings file  $XDG_CONFIG_HOME/rustmere/settings.json, else ~/.config/rustmere/...;
//                  --settings overrides it
//   state folder   $XDG_STATE_HOME/rustmere, else ~/.local/state/rustmere (the log files)
//   assets folder  an installed game's share/rustmere beside its bin/ folder, else
//                  $RUSTMERE_ASSETS, else the checkout's assets/ of a developer build
//                  (RUSTMERE_ASSETS_DIR); the app passes in the first and the last; --assets
//                  overrides all three
// As the XDG rules ask, an unset, empty or relative XDG variable is ignored.
#include <filesystem>
#include <string_view>

namespace rm {

class Paths {
  public:
    // Resolved from the environment now. `installedAssets` wins when it is a folder (the
    // game was installed with its assets); else RUSTMERE_ASSETS, else `defaultAssets`.
    static Paths fromEnvironment(const std::filesystem::path& defaultAssets = {},
                                 const std::filesystem::path& installedAssets = {});

    // `relative` from the folder that holds the running program ("../share/rustmere" from
    // /usr/bin gives /usr/share/rustmere); empty when the program's own path is not known.
    static std::filesystem::path besideProgram(const std::filesystem::path& relative);

    // The process's paths: the app sets them once at start-up from its options; until then
    // they are fromEnvironment() with no packaged assets folder.
    static Paths& current();
    static void setCurrent(const Paths& paths);

    // Empty when neither the XDG variable nor a home folder could be found.
    const std::filesystem::path& dataDir() const { return dataDir_; }
    void setDataDir(std::filesystem::path dir) { dataDir_ = std::move(dir); }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    void setSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    // Empty like the data folder when there is nowhere to put it.
    const std::filesystem::path& stateDir() const { return stateDir_; }
    void setStateDir(std::filesystem::path dir) { stateDir_ = std::move(dir); }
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
    std::filesystem::path stateDir_;
    std::filesystem::path assetsDir_;
};

} // namespace rm

#include "game/App.h"

#include "core/PlayerData.h"
#include "core/RecoveryNotes.h"
#include "core/persistence/DamagedValues.h"
#include "core/persistence/SaveBackups.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/FolderLock.h"
#include "engine/io/IoError.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteLibrary.h"
#include "game/AssetCheck.h"
#include "game/CommandLine.h"
#include "game/GameAssembly.h"
#include "game/Random.h"
#include "game/RecoveryMessage.h"
#include "game/driver/AutomationDriver.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/AssetError.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlGameLoop.h"
#include "services/settings/Settings.h"
#include "ui/localisation/LocalisationSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

namespace rm::game {

namespace {

constexpr int kRunFailed = 1;

Paths resolvePaths(const LaunchOptions& o) {
    Paths paths =
        Paths::fromEnvironment(RUSTMERE_ASSETS_DIR, Paths::besideProgram(RUSTMERE_INSTALLED_ASSETS));
    if (o.dataDir)
        paths.setDataDir(*o.dataDir);
    if (o.settingsFile)
        paths.setSettingsFile(*o.settingsFile);
    if (o.assetsDir)
        paths.setAssetsDir(*o.assetsDir);
    return paths;
}

// Everything the game's scene holds, in the order it must be torn down: the assembly's helpers
// before the scene they point into, the scene before the sound it plays through.
struct Game {
    explicit Game(std::uint64_t seed) : random(seed) {
        // The game's own sound, so that both platforms only lend it their device.
        audio.attach(scene);
        scene.setService<Random>(&random);
    }
    Audio audio;
    Scene scene;
    Random random;
    std::unique_ptr<GameAssembly> assembly;

    void build() {
        assembly = GameAssembly::assemble(scene, Settings::current());
        checkSceneAssets(scene, GameAssembly::sounds());
    }
};

// The class-wide state of one run (preferences, translations, settings) goes back to what a
// fresh process has, so that the program can be run again in the same process (the tests do).
struct RunState {
    RunState() { reset(); }
    ~RunState() { reset(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;
    static void reset() {
        PlayerData::Release();
        RecoveryNotes::Clear();
        DamagedValues::Reset();
        LocalisationSystem::Reset();
        Settings::current() = Settings{};
    }
};

// The run's log: its file in the state folder (every line, the run before kept as .old) and
// the console's level; both go back to what they were when the run ends.
class RunLog {
  public:
    RunLog(const Paths& paths, bool verbose) : console_(log::consoleLevel()) {
        log::setConsoleLevel(verbose ? log::Level::Debug : log::Level::Info);
        if (paths.stateDir().empty()) {
            log::warn("log: no state folder (neither XDG_STATE_HOME nor a home folder is set); no log file");
            return;
        }
        file_ = paths.stateDir() / "rustmere.log";
        if (std::string why = log::openFile(file_.string()); !why.empty()) {
            log::warn("log: {}; this run logs to standard error only", why);
            file_.clear();
        }
    }
    ~RunLog() {
        log::closeFile();
        log::setConsoleLevel(console_);
    }
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;
    // Empty when the run has no log file.
    const std::filesystem::path& file() const { return file_; }

  private:
    log::Level console_;
    std::filesystem::path file_;
};

// SDL with no display to talk to falls back to a driver that draws nowhere, after printing
// its own complaints; nobody asked for that, so it is refused before SDL is started at all.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name); v && *v)
            return true;
    return false;
}

// The start-up stages ran when the scene started; a game state that could not be set up (a
// save that cannot be used, a broken catalogue, a missing translation table) ends the run.
bool reportStartup(const Game& game, const Paths& paths, std::ostream& err) {
    const std::string why = game.assembly->startupError();
    if (why.empty())
        return true;
    err << "rustmere: cannot start: " << why;
    // A save that cannot be used: where the newest good copy is, and how to put it back.
    if (why.find(paths.dataFile(SaveBackups::SaveFile).string()) != std::string::npos)
        if (const auto newest = SaveBackups(paths.dataDir()).newest())
            err << "; the newest backup is " << SaveBackups(paths.dataDir()).path(*newest).string()
                << " (--restore-backup " << *newest << " puts it back)";
    err << "\n";
    return false;
}

// A start that worked is a save worth keeping: a copy goes under backups/ in the data folder.
// One that cannot be made costs the run nothing but a warning.
void keepBackup(const Paths& paths) {
    try {
        const std::string name =
            SaveBackups(paths.dataDir()).make(WallClock::now(), DamagedValues::Count() > 0);
        log::info("The save is backed up as {}", SaveBackups(paths.dataDir()).path(name).string());
    } catch (const std::exception& e) {
        log::warn("The save could not be backed up: {}", e.what());
    }
}

// --restore-backup: the game does not run; the backup goes back in place of the current files.
int restoreBackup(const Paths& paths, const std::string& name, std::ostream& out) {
    const SaveBackups::Restored r = SaveBackups(paths.dataDir()).restore(name, WallClock::now());
    out << "rustmere: put back the backup " << r.name << "; the files it replaced are kept in "
        << r.keptAside.string() << "\n";
    return 0;
}

int runHeadless(const LaunchOptions& o, const Paths& paths, Game& game, std::istream& in, std::ostream& out,
                std::ostream& err) {
    // The script is opened before anything is built, so a wrong path costs nothing.
    std::ifstream file;
    const bool fromStdin = o.script && *o.script == "-";
    if (o.script && !fromStdin) {
        std::error_code ec;
        // A folder opens as a stream on Linux and reads as an empty script; say what it is.
        if (std::filesystem::is_directory(*o.script, ec)) {
            err << "rustmere: cannot read script " << *o.script << " (a folder, not a file)\n";
            return kRunFailed;
        }
        file.open(*o.script);
        if (!file) {
            err << "rustmere: cannot read script " << *o.script << "\n";
            return kRunFailed;
        }
    }

    HeadlessRunner::Options ho;
    ho.assetsDir = paths.assetsDir();
    ho.start = o.now;
    HeadlessRunner runner(game.scene, o.fps, ho);
    // The runner would carry on with approximate text; the game is stricter about its own
    // files: a font that does not load is reported like any other broken asset.
    if (!runner.fontsLoaded())
        FontCache probe(ho.fonts);
    game.build();

    driver::AutomationDriver driver(game.scene, runner, out);
    game.assembly->connect(driver);
    runner.start();
    if (!reportStartup(game, paths, err))
        return kRunFailed;
    keepBackup(paths);
    ShowRecoveryMessage(game.assembly->popups());
    // The first frame is part of starting: a script's first command meets a running scene.
    runner.runFrames(1);
    if (!o.script)
        return 0;
    return driver.runScript(fromStdin ? in : file, !fromStdin, err);
}

int runDesktop(const Paths& paths, Game& game, std::ostream& err) {
    game.build();
    SdlOptions so;
    so.assetsDir = paths.assetsDir();
    so.placementFile = paths.dataDir() / "window.json";
    bool checked = false, failed = false;
    // The loop starts the scene (with the window's services in place) just before its first
    // pass; that is where the start-up stages have run and can be checked.
    so.onFrame = [&](SdlGameLoop& loop) {
        if (checked)
            return;
        checked = true;
        if (!reportStartup(game, paths, err)) {
            failed = true;
            loop.requestQuit();
        } else {
            keepBackup(paths);
            ShowRecoveryMessage(game.assembly->popups());
        }
    };
    const int code = runSdlGame(game.scene, so);
    return failed ? kRunFailed : code;
}

} // namespace

int runApp(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CommandLineResult cl = parseCommandLine(argc, argv, out, err);
    if (!cl.options)
        return cl.exitCode;
    const LaunchOptions& o = *cl.options;

    try {
        RunState run;
        Paths paths = resolvePaths(o);
        Paths::setCurrent(paths);
        SpriteLibrary::setAssetsDir(paths.assetsDir().string());
        // Everything else is read from there; a wrong --assets is better said once than as the
        // first of its files that is missing.
        if (std::error_code ec; !std::filesystem::is_directory(paths.assetsDir(), ec)) {
            err << "rustmere: missing folder " << paths.assetsDir().string()
                << " (the packaged art, sounds, catalogue and translations)\n";
            return kRunFailed;
        }
        // The default settings file is optional; one named on the command line is not, or a
        // mistyped path would quietly start the game with the built-in settings.
        if (std::error_code ec; o.settingsFile && !std::filesystem::exists(*o.settingsFile, ec)) {
            err << "rustmere: no settings file " << o.settingsFile->string() << " (named by --settings)\n";
            return kRunFailed;
        }
        // Before anything is logged, so that the one line is all a player sees.
        if (!o.headless && !hasDisplay()) {
            err << "rustmere: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "--headless runs without one\n";
            return kRunFailed;
        }
        // The assets hold a packaged db.sqlite that the save of the same name would overwrite
        // (a user install into ~/.local puts the assets where the saves go).
        if (std::error_code ec; std::filesystem::equivalent(paths.dataDir(), paths.assetsDir(), ec)) {
            err << "rustmere: the data folder " << paths.dataDir().string()
                << " is the assets folder; keep the saves elsewhere with --data-dir\n";
            return kRunFailed;
        }
        RunLog runLog(paths, o.verbose);
        log::info("rustmere {} starting: data folder {}, assets folder {}, log file {}", versionText(),
                  paths.dataDir().string(), paths.assetsDir().string(),
                  runLog.file().empty() ? std::string("none") : runLog.file().string());
        paths.ensureDataDir();
        // Held until the run ends: a second copy of the game on the same save is turned away.
        const std::optional<FolderLock> lock = FolderLock::tryAcquire(paths.dataDir());
        if (!lock) {
            err << "rustmere: another copy of the game is running on " << paths.dataDir().string() << "\n";
            return kRunFailed;
        }
        if (o.restoreBackup)
            return restoreBackup(paths, *o.restoreBackup, out);
        // A settings file that is not valid JSON is named with its line before anything opens.
        Settings::current() = Settings::load(paths.settingsFile());

        const std::uint64_t seed = o.seed ? *o.seed : Random::freshSeed();
        // Logged so that any run, seeded or not, can be repeated exactly.
        log::info("random seed {}", seed);
        Game game(seed);
        return o.headless ? runHeadless(o, paths, game, in, out, err) : runDesktop(paths, game, err);
    } catch (const AssetError& e) {
        err << "rustmere: " << e.what() << "\n";
    } catch (const IoError& e) {
        err << "rustmere: " << e.what() << "\n";
    } catch (const std::exception& e) {
        err << "rustmere: " << e.what() << "\n";
    }
    return kRunFailed;
}

} // namespace rm::game

#include "game/App.h"

#include "engine/core/Log.h"
#include "engine/io/IoError.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "engine/world/SpriteLibrary.h"
#include "game/AssetCheck.h"
#include "game/CommandLine.h"
#include "game/Random.h"
#include "game/driver/AutomationDriver.h"
#include "game/placeholder/PlaceholderYard.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/AssetError.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlGame.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace rm::game {

namespace {

constexpr int kRunFailed = 1;

Paths resolvePaths(const LaunchOptions& o) {
    Paths paths = Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
    if (o.dataDir)
        paths.setDataDir(*o.dataDir);
    if (o.settingsFile)
        paths.setSettingsFile(*o.settingsFile);
    if (o.assetsDir)
        paths.setAssetsDir(*o.assetsDir);
    return paths;
}

// Everything the game's scene holds, in the order it must be torn down: the yard's helpers
// go before the scene they point into.
struct Game {
    explicit Game(std::uint64_t seed) : random(seed) { scene.setService<Random>(&random); }
    Scene scene;
    Random random;
    std::unique_ptr<PlaceholderYard> yard;

    void build() {
        yard = std::make_unique<PlaceholderYard>(scene);
        checkSceneAssets(scene, PlaceholderYard::sounds());
    }
};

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
    driver.setHost(&game.yard->popups());
    // The first frame is part of starting: a script's first command meets a running scene.
    runner.runFrames(1);
    if (!o.script)
        return 0;
    return driver.runScript(fromStdin ? in : file, !fromStdin, err);
}

// SDL tries x11, then wayland, and when neither has a display it quietly falls back to its
// offscreen driver: the game would run with no window at all. Pin the driver that the session
// offers, so that a missing or dead display is an error the player sees. An SDL_VIDEODRIVER set
// by the player is left alone (kmsdrm on a console, say).
bool chooseVideoDriver(std::ostream& err) {
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen && *chosen)
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x11 && *x11) {
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
    } else if (wayland && *wayland) {
        ::setenv("SDL_VIDEODRIVER", "wayland", 1);
    } else {
        err << "rustmere: cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are unset)\n";
        return false;
    }
    return true;
}

int runDesktop(const Paths& paths, Game& game, std::ostream& err) {
    if (!chooseVideoDriver(err))
        return kRunFailed;
    game.build();
    SdlOptions so;
    so.assetsDir = paths.assetsDir();
    return runSdlGame(game.scene, so);
}

} // namespace

int runApp(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
    CommandLineResult cl = parseCommandLine(argc, argv, out, err);
    if (!cl.options)
        return cl.exitCode;
    const LaunchOptions& o = *cl.options;

    try {
        Paths paths = resolvePaths(o);
        Paths::setCurrent(paths);
        SpriteLibrary::setAssetsDir(paths.assetsDir().string());
        paths.ensureDataDir();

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

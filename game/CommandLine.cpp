/*
 * Turns the argument list into LaunchOptions or an exit code. CLI11 first writes what was typed
 * into local variables, then the checks run in order: headless-only options, frame rate, clock,
 * seed. The first one to fail ends the parse with its message and the usage on the error stream,
 * so a later mistake in the same line goes unreported. Options reach the caller only when the
 * whole line was accepted; --help and --version end early with code 0.
 */
#include "game/CommandLine.h"

#include "engine/core/BuildVersion.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <ostream>

namespace rm::game {

namespace {

// CLI11 reports its own exit codes (100 and up) for each kind of mistake; callers of a game only
// need to tell "could not understand you" from "ran and failed", so every usage error maps to one.
int usageError(const CLI::App& app, const CLI::Error& e, std::ostream& err) {
    err << "rustmere: " << e.what() << "\n\n" << app.help();
    return kUsageExitCode;
}

} // namespace

const char* versionText() {
    return build::VersionText();
}

CommandLineResult parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    LaunchOptions o;
    // CLI11 fills these by reference, so they must outlive the parse call. Their values move on to
    // the optionals of o only for options that were given, so an absent one stays nullopt instead
    // of becoming an empty string or path.
    std::string script, now;
    std::string dataDir, settingsFile, assetsDir;
    std::string seed;

    CLI::App app{"Rustmere: run a salvage yard.", "rustmere"};
    app.get_formatter()->column_width(36);
    app.set_version_flag("--version", std::string("rustmere ") + versionText(), "Print the version and exit");
    app.add_flag("--headless", o.headless, "Run without a window or audio (tests, automation)");
    app.add_flag("--verbose", o.verbose, "Print the debug lines on standard error too");
    auto* scriptOpt =
        app.add_option("--script", script, "Run automation commands from FILE, or '-' for standard input")
            ->type_name("FILE|-");
    auto* dataOpt =
        app.add_option("--data-dir", dataDir, "Keep saves in DIR instead of $XDG_DATA_HOME/rustmere")
            ->type_name("DIR");
    auto* settingsOpt =
        app.add_option("--settings", settingsFile,
                       "Read settings from FILE instead of $XDG_CONFIG_HOME/rustmere/settings.json")
            ->type_name("FILE");
    auto* nowOpt =
        app.add_option("--now", now, "Start the simulated local clock at this time (headless only)")
            ->type_name("\"yyyy/MM/dd HH:mm:ss\"");
    auto* fpsOpt =
        app.add_option("--fps", o.fps, "Frames per second of game time (headless only, default 60)")
            ->type_name("N");
    auto* seedOpt = app.add_option("--seed", seed, "Seed the game's random draws")->type_name("N");
    std::string restore;
    auto* restoreOpt =
        app.add_option("--restore-backup", restore,
                       "Put backup NAME of the save back (the newest without NAME), keeping the "
                       "current files aside, and exit")
            ->type_name("[NAME]")
            ->expected(0, 1);
    auto* assetsOpt =
        app.add_option("--assets", assetsDir, "Read the packaged assets from DIR")->type_name("DIR");

    // CLI::Success, thrown for --help and --version, derives from CLI::Error, so its handler has
    // to come first; the other way round, a request for help would be answered as a usage error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        app.exit(e, out, err);
        return {std::nullopt, 0};
    } catch (const CLI::Error& e) {
        return {std::nullopt, usageError(app, e, err)};
    }

    auto refuse = [&](const std::string& message) {
        err << "rustmere: " << message << "\n\n" << app.help();
        return CommandLineResult{std::nullopt, kUsageExitCode};
    };
    // Options that only mean something to the headless loop; on the desktop they would be
    // silently ignored, which hides a mistyped command line.
    for (const CLI::Option* opt : {scriptOpt, nowOpt, fpsOpt})
        if (opt->count() > 0 && !o.headless)
            return refuse(opt->get_name() + " needs --headless");
    // Runs even without --fps, as the default of 60 passes. A lone "--fps 0" is already refused
    // above for lacking --headless; with --headless it is refused here.
    if (o.fps < 1 || o.fps > 1000)
        return refuse("--fps: " + std::to_string(o.fps) + " is not from 1 to 1000");

    if (nowOpt->count() > 0) {
        o.now = WallClock::parse(now);
        if (!o.now)
            return refuse("--now: '" + now + "' is not a time \"yyyy/MM/dd HH:mm:ss\"");
    }
    if (scriptOpt->count() > 0)
        o.script = script;
    if (dataOpt->count() > 0)
        o.dataDir = dataDir;
    if (settingsOpt->count() > 0)
        o.settingsFile = settingsFile;
    if (assetsOpt->count() > 0)
        o.assetsDir = assetsDir;
    // The count, not the text, tells a bare --restore-backup from an absent one: both leave the
    // name empty.
    if (restoreOpt->count() > 0)
        o.restoreBackup = restore;
    if (seedOpt->count() > 0) {
        // CLI11 wraps "-1" and clamps what overflows; a seed must be exactly what was typed.
        std::uint64_t value = 0;
        // For an unsigned type from_chars accepts no sign and stops at the first character that is
        // not a digit: "-1" fails at once, "12x" leaves end on the x, and 18446744073709551616
        // comes back as out of range.
        auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
        if (seed.empty() || ec != std::errc() || end != seed.data() + seed.size())
            return refuse("--seed: '" + seed + "' is not a whole number from 0 to 18446744073709551615");
        o.seed = value;
    }
    return {o, 0};
}

} // namespace rm::game

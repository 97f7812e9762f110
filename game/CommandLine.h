#pragma once
// The rustmere command line. Parsed once in main(); kept free of CLI11 so that the tests and the
// start-up code can share the options without the parser's header.
#include "engine/time/WallClock.h"

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace rm::game {

struct LaunchOptions {
    bool headless = false;
    // Debug lines on standard error too (the log file always has them).
    bool verbose = false;
    // Automation script: a file, or "-" for standard input. Headless only.
    std::optional<std::string> script;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::filesystem::path> assetsDir;
    // Start of the simulated local clock. Headless only.
    std::optional<LocalDateTime> now;
    int fps = 60;
    // Seed of the game's random draws; a fresh one per run when absent.
    std::optional<std::uint64_t> seed;
    // Put a backup of the save back and exit: its name, or "" for the newest.
    std::optional<std::string> restoreBackup;
};

struct CommandLineResult {
    // Set when the program should go on and run; otherwise exit with exitCode.
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

// Exit code of a command line that could not be understood (the usage has been printed).
inline constexpr int kUsageExitCode = 2;

// "0.1.0": the project's version, as --version prints it after the program name.
const char* versionText();

// --help and --version print to `out` and ask for exit code 0; a bad option prints the error and
// the usage to `err` and asks for kUsageExitCode.
CommandLineResult parseCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

} // namespace rm::game

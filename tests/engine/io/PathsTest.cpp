/*
 * Checks where the program looks for its data, settings, state and asset folders, and how it
 * creates the data folder. Most tests set environment variables through EnvGuard, build a Paths
 * with fromEnvironment() and compare the resulting paths, which need not exist on disk. The
 * ensureDataDir() tests instead work in a temporary folder, since they create folders and provoke
 * real file system errors. The last test replaces the shared current Paths and puts it back.
 */
#include "engine/io/Paths.h"

#include "engine/io/Files.h"
#include "engine/io/IoError.h"
#include "support/TestSupport.h"

#include <cerrno>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

using namespace rm;
namespace fs = std::filesystem;

namespace {

using test::EnvGuard;

// One row of the XDG table. A nullopt leaves the variable unset, which is a different input from
// an empty string, although both must give the default folder.
struct XdgCase {
    const char* label;
    std::optional<std::string> xdgData;
    std::optional<std::string> xdgConfig;
    std::string wantData;     // relative to the fake home unless absolute
    std::string wantSettings; // likewise
};

class PathsFromEnvironment : public ::testing::TestWithParam<XdgCase> {};

TEST_P(PathsFromEnvironment, FollowsTheXdgRules) {
    const XdgCase& c = GetParam();
    EnvGuard env;
    // A fixed home makes the default folders the same on every machine, whoever runs the test.
    env.set("HOME", "/home/player");
    env.set("XDG_DATA_HOME", c.xdgData);
    env.set("XDG_CONFIG_HOME", c.xdgConfig);
    Paths p = Paths::fromEnvironment();
    // The expected text is compared as written, so each row spells out its full path, home folder
    // included.
    EXPECT_EQ(p.dataDir(), fs::path(c.wantData)) << c.label;
    EXPECT_EQ(p.settingsFile(), fs::path(c.wantSettings)) << c.label;
}

// An absolute value is used with the program's folder added: "/srv/data" gives
// "/srv/data/rustmere". A relative one such as "data" is treated as if unset and gives
// "/home/player/.local/share/rustmere".
INSTANTIATE_TEST_SUITE_P(
    Table, PathsFromEnvironment,
    ::testing::Values(XdgCase{"both set", "/srv/data", "/srv/config", "/srv/data/rustmere",
                              "/srv/config/rustmere/settings.json"},
                      XdgCase{"unset", std::nullopt, std::nullopt, "/home/player/.local/share/rustmere",
                              "/home/player/.config/rustmere/settings.json"},
                      XdgCase{"empty reads as unset", "", "", "/home/player/.local/share/rustmere",
                              "/home/player/.config/rustmere/settings.json"},
                      XdgCase{"relative is ignored", "data", "cfg", "/home/player/.local/share/rustmere",
                              "/home/player/.config/rustmere/settings.json"}),
    [](const auto& tc) {
        // Turns the label into a test name, where googletest accepts letters, digits and
        // underscores: "both set" becomes "both_set".
        std::string n = tc.param.label;
        // The cast in the loop matters because isalnum is undefined for negative values, which a
        // plain char can hold.
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Paths, AssetsComeFromTheEnvironmentBeforeTheBuiltInFolder) {
    EnvGuard env;
    env.set("RUSTMERE_ASSETS", std::nullopt);
    EXPECT_EQ(Paths::fromEnvironment("/opt/rustmere/assets").assetsDir(), fs::path("/opt/rustmere/assets"));
    env.set("RUSTMERE_ASSETS", "/tmp/my-assets");
    EXPECT_EQ(Paths::fromEnvironment("/opt/rustmere/assets").assetsDir(), fs::path("/tmp/my-assets"));
    // RUSTMERE_ASSETS is still set here, so this also shows that setAssetsDir() wins over the
    // environment and the built-in folder.
    Paths p = Paths::fromEnvironment("/opt/rustmere/assets");
    p.setAssetsDir("/elsewhere");
    EXPECT_EQ(p.assetFile("catalogue/levels.json"), fs::path("/elsewhere/catalogue/levels.json"));
}

// The expected result is a keyword in most rows because the installed folder lies in a temporary
// directory whose path is not known when the table is built.
struct AssetsCase {
    const char* label;
    bool installedExists;
    std::optional<std::string> env;
    const char* want; // "installed", "checkout", or a path
};

// Named by its label in the test list, not by its bytes.
void PrintTo(const AssetsCase& c, std::ostream* os) {
    *os << c.label;
}

class AssetsOrder : public ::testing::TestWithParam<AssetsCase> {};

// An installed game reads the copy installed with it, whatever the environment says; a build
// with no installed copy beside it takes $RUSTMERE_ASSETS, then the checkout's folder.
TEST_P(AssetsOrder, InstalledThenEnvironmentThenCheckout) {
    const AssetsCase& c = GetParam();
    test::TempDir tmp;
    const fs::path installed = tmp / "share/rustmere";
    // The path is handed to fromEnvironment() in either case; whether the folder exists on disk is
    // what decides if it counts as installed.
    if (c.installedExists)
        fs::create_directories(installed);
    EnvGuard env;
    env.set("RUSTMERE_ASSETS", c.env);
    const fs::path got = Paths::fromEnvironment("/src/rustmere/assets", installed).assetsDir();
    const std::string want = c.want;
    // Turns the keywords into real paths and takes anything else literally, as with
    // "/tmp/my-assets".
    const fs::path expected = want == "installed"  ? installed
                              : want == "checkout" ? fs::path("/src/rustmere/assets")
                                                   : fs::path(want);
    EXPECT_EQ(got, expected) << c.label;
}

// The second row is the one that fixes the order, since both an installed copy and a variable are
// present there. The labels are already valid test names and are used unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, AssetsOrder,
    ::testing::Values(AssetsCase{"installed_only", true, std::nullopt, "installed"},
                      AssetsCase{"installed_beats_env", true, "/tmp/my-assets", "installed"},
                      AssetsCase{"env_without_installed", false, "/tmp/my-assets", "/tmp/my-assets"},
                      AssetsCase{"empty_env_reads_as_unset", false, "", "checkout"},
                      AssetsCase{"nothing_but_the_checkout", false, std::nullopt, "checkout"}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST(Paths, BesideProgramIsRelativeToTheRunningExecutable) {
    // This test's own program lives in the build folder; its folder's parent holds it.
    const fs::path self = fs::read_symlink("/proc/self/exe");
    // For a program at /b/tests/prog the joined path is /b/tests/../share/rustmere, which
    // normalises to /b/share/rustmere. The next check makes sure no ".." is left in the text.
    EXPECT_EQ(Paths::besideProgram("../share/rustmere"),
              (self.parent_path() / "../share/rustmere").lexically_normal());
    EXPECT_EQ(Paths::besideProgram("../share/rustmere").string().find(".."), std::string::npos);
}

TEST(Paths, StateFolderFollowsXdgStateHome) {
    EnvGuard env;
    env.set("HOME", "/home/player");
    env.set("XDG_STATE_HOME", "/srv/state");
    EXPECT_EQ(Paths::fromEnvironment().stateDir(), fs::path("/srv/state/rustmere"));
    env.set("XDG_STATE_HOME", std::nullopt);
    EXPECT_EQ(Paths::fromEnvironment().stateDir(), fs::path("/home/player/.local/state/rustmere"));
    // A relative value falls back to the home folder exactly as an unset one does in the step
    // before.
    env.set("XDG_STATE_HOME", "relative/state");
    EXPECT_EQ(Paths::fromEnvironment().stateDir(), fs::path("/home/player/.local/state/rustmere"));
}

TEST(Paths, DataFileWithALeadingSlashStaysInTheDataFolder) {
    Paths p;
    p.setDataDir("/home/player/.local/share/rustmere");
    // Plain path joining would give "/vx.bin", at the root of the disk.
    EXPECT_EQ(p.dataFile("/vx.bin"), fs::path("/home/player/.local/share/rustmere/vx.bin"));
    // A plain name lands in the same folder, so callers may pass names with or without the leading
    // slash.
    EXPECT_EQ(p.dataFile("db.sqlite"), fs::path("/home/player/.local/share/rustmere/db.sqlite"));
}

TEST(Paths, EnsureDataDirCreatesTheWholeChain) {
    test::TempDir tmp;
    Paths p;
    // Neither a nor b exists yet, so creating just the last folder would fail.
    p.setDataDir(tmp / "a/b/rustmere");
    EXPECT_EQ(p.ensureDataDir(), tmp / "a/b/rustmere");
    EXPECT_TRUE(fs::is_directory(tmp / "a/b/rustmere"));
    // Again, now that it exists.
    EXPECT_NO_THROW(p.ensureDataDir());
}

TEST(Paths, EnsureDataDirUnderAFileFailsNamingTheFolder) {
    test::TempDir tmp;
    // A regular file in the middle of the path makes creation impossible whatever the user's
    // permissions, so the test holds even when run as root.
    io::writeFileAtomic(tmp / "blocker", "not a folder");
    Paths p;
    p.setDataDir(tmp / "blocker/rustmere");
    try {
        p.ensureDataDir();
        // Reached only if nothing was thrown. FAIL() returns from the test, so it cannot fall into
        // the handler below.
        FAIL() << "expected an IoError";
    } catch (const IoError& e) {
        // The folder must be available both as a value on the error and inside its text. The
        // reason merely has to be present, since its wording is not pinned down.
        EXPECT_EQ(e.path(), tmp / "blocker/rustmere");
        EXPECT_NE(std::string(e.what()).find((tmp / "blocker/rustmere").string()), std::string::npos)
            << e.what();
        EXPECT_FALSE(e.reason().empty());
    }
}

// Here the last part of the path is itself a file: existing is not enough, it has to be a folder.
TEST(Paths, EnsureDataDirOnAFileFails) {
    test::TempDir tmp;
    io::writeFileAtomic(tmp / "rustmere", "a file where the folder should be");
    Paths p;
    p.setDataDir(tmp / "rustmere");
    EXPECT_THROW(p.ensureDataDir(), IoError);
}

TEST(Paths, EnsureDataDirWithNoFolderAtAllSaysHowToFixIt) {
    Paths p; // as when neither XDG_DATA_HOME nor a home folder could be found
    try {
        p.ensureDataDir();
        FAIL() << "expected an IoError";
    } catch (const IoError& e) {
        // The message has to mention the --data-dir option, as there is no folder name to report.
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
    }
}

TEST(Paths, CurrentCanBeReplacedByTheApp) {
    // The current Paths is shared by the whole process, so a copy is kept and restored at the end.
    // EXPECT_EQ does not leave the function, so the restore runs even if the check fails.
    Paths saved = Paths::current();
    Paths mine;
    mine.setDataDir("/tmp/rustmere-data");
    Paths::setCurrent(mine);
    EXPECT_EQ(Paths::current().dataDir(), fs::path("/tmp/rustmere-data"));
    Paths::setCurrent(saved);
}

} // namespace

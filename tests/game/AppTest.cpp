// The whole program in-process: start-up reports a bad packaged file by name and fails, a
// script runs from standard input, and nothing that goes wrong ends in a crash.
#include "game/App.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Result {
    int code;
    std::string out, err;
};

Result runRustmere(std::vector<std::string> args, const std::string& stdinText = "") {
    args.insert(args.begin(), "rustmere");
    std::vector<const char*> argv;
    for (auto& a : args)
        argv.push_back(a.c_str());
    std::istringstream in(stdinText);
    std::ostringstream out, err;
    int code = rm::game::runApp(int(argv.size()), argv.data(), in, out, err);
    return {code, out.str(), err.str()};
}

// A private copy of the files the placeholder yard uses, to break one at a time.
class AppTest : public ::testing::Test {
  protected:
    AppTest() {
        const fs::path real(RUSTMERE_ASSETS_DIR);
        fs::create_directories(assets() / "sprites");
        fs::create_directories(assets() / "sounds");
        for (const char* f : {"sprites/map.svg", "sprites/warehouse.svg", "sounds/click.ogg"})
            fs::copy_file(real / f, assets() / f);
    }
    fs::path assets() const { return tmp / "assets"; }
    Result headless(std::vector<std::string> extra, const std::string& stdinText = "") {
        std::vector<std::string> args = {"--headless", "--assets", assets().string(), "--data-dir",
                                         (tmp / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return runRustmere(args, stdinText);
    }
    void write(const fs::path& file, const std::string& text) {
        std::ofstream f(file, std::ios::trunc);
        f << text;
    }

    rm::test::TempDir tmp;
};

} // namespace

TEST_F(AppTest, StartsRunsAScriptFromStandardInputAndMakesTheDataFolder) {
    auto r = headless({"--script", "-", "--seed", "5"}, "state\ntap Shed\nstate\n");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;
    EXPECT_NE(r.out.find("\"type\":\"Sample\""), std::string::npos) << r.out;
    EXPECT_TRUE(fs::is_directory(tmp / "data"));
}

TEST_F(AppTest, WithoutAScriptHeadlessRunsTheFirstFrameAndExits) {
    auto r = headless({});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.out.empty());
}

TEST_F(AppTest, ABadPackagedFileIsNamedAndTheRunFails) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
        std::string error;
    };
    const Case cases[] = {
        {"missing map", [&] { fs::remove(assets() / "sprites/map.svg"); },
         "rustmere: missing file " + (assets() / "sprites/map.svg").string() + "\n"},
        {"map not a drawing", [&] { write(assets() / "sprites/map.svg", "PK\x03\x04 a zip, not a drawing"); },
         "rustmere: broken file " + (assets() / "sprites/map.svg").string()},
        {"shed without a size",
         [&] { write(assets() / "sprites/warehouse.svg", "<svg xmlns='http://www.w3.org/2000/svg'/>"); },
         "rustmere: broken file " + (assets() / "sprites/warehouse.svg").string()},
        {"missing sound", [&] { fs::remove(assets() / "sounds/click.ogg"); },
         "rustmere: missing file " + (assets() / "sounds/click.ogg").string() + " (nor .wav)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path backup = tmp / "backup";
        fs::remove_all(backup);
        fs::copy(assets(), backup, fs::copy_options::recursive);
        c.breakIt();
        auto r = headless({"--script", "-"}, "state\n");
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err.rfind(c.error, 0), 0u) << r.err;
        EXPECT_TRUE(r.out.empty()) << "no state line from a game that did not start";
        fs::remove_all(assets());
        fs::rename(backup, assets());
    }
}

TEST_F(AppTest, AnUnreadableSpriteOrSoundIsNamed) {
    // A folder where the file should be cannot be read by anyone, root included.
    fs::remove(assets() / "sprites/warehouse.svg");
    fs::create_directory(assets() / "sprites/warehouse.svg");
    auto r = headless({});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "rustmere: cannot read file " + (assets() / "sprites/warehouse.svg").string() +
                         " (a folder, not a file)\n");
    fs::remove(assets() / "sprites/warehouse.svg");
    fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "sprites/warehouse.svg",
                  assets() / "sprites/warehouse.svg");

    fs::remove(assets() / "sounds/click.ogg");
    fs::create_directory(assets() / "sounds/click.ogg");
    r = headless({});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "rustmere: cannot read file " + (assets() / "sounds/click.ogg").string() +
                         " (a folder, not a file)\n");
    fs::remove(assets() / "sounds/click.ogg");

    // File permissions stop everyone but root.
    if (::geteuid() != 0) {
        fs::copy_file(fs::path(RUSTMERE_ASSETS_DIR) / "sounds/click.ogg", assets() / "sounds/click.ogg");
        fs::permissions(assets() / "sprites/map.svg", fs::perms::none);
        r = headless({});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.err, "rustmere: cannot read file " + (assets() / "sprites/map.svg").string() + "\n");
    }
}

TEST_F(AppTest, AMissingScriptOrAnUnusableDataFolderFailsInOneLine) {
    auto r = headless({"--script", (tmp / "nope.rms").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "rustmere: cannot read script " + (tmp / "nope.rms").string() + "\n");
    auto folder = headless({"--script", tmp.path().string()});
    EXPECT_EQ(folder.code, 1);
    EXPECT_EQ(folder.err,
              "rustmere: cannot read script " + tmp.path().string() + " (a folder, not a file)\n");

    write(tmp / "a-file", "");
    auto d = runRustmere(
        {"--headless", "--assets", assets().string(), "--data-dir", (tmp / "a-file" / "data").string()});
    EXPECT_EQ(d.code, 1);
    EXPECT_EQ(d.err.rfind("rustmere: ", 0), 0u) << d.err;
    EXPECT_NE(d.err.find((tmp / "a-file").string()), std::string::npos) << d.err;
    EXPECT_EQ(std::count(d.err.begin(), d.err.end(), '\n'), 1) << d.err;
}

TEST_F(AppTest, AScriptErrorIsTheExitStatus) {
    auto r = headless({"--script", "-"}, "state\nclick Ramp ButtonClose\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "script:2: no open popup 'Ramp'\n");
}

TEST_F(AppTest, UsageErrorsAreStatusTwo) {
    auto r = runRustmere({"--now", "2024/01/01 00:00:00"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Usage:"), std::string::npos);
}

// The rustmere command line: what each option sets, and that every mistake prints the usage and
// asks for a non-zero exit instead of starting the game.
#include "game/CommandLine.h"

#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <vector>

using namespace rm::game;

namespace {

struct Run {
    CommandLineResult result;
    std::string out, err;
};

Run parse(std::vector<const char*> args) {
// GCC 12 at -O2 warns of a null dereference inside vector's own reallocation here (it cannot see
// that operator new never returns null); the program name is always inserted into a real vector.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
    args.insert(args.begin(), "rustmere");
#pragma GCC diagnostic pop
    std::ostringstream out, err;
    Run r;
    r.result = parseCommandLine(int(args.size()), args.data(), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

} // namespace

TEST(CommandLine, NoOptionsStartsTheDesktopGame) {
    auto r = parse({});
    ASSERT_TRUE(r.result.options);
    EXPECT_FALSE(r.result.options->headless);
    EXPECT_EQ(r.result.options->fps, 60);
    EXPECT_FALSE(r.result.options->seed);
    EXPECT_FALSE(r.result.options->now);
    EXPECT_FALSE(r.result.options->script);
}

TEST(CommandLine, ReadsEveryOption) {
    auto r = parse({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--settings", "/tmp/s.json",
                    "--now", "2024/02/29 23:59:58", "--fps", "30", "--seed", "42", "--assets", "/tmp/a"});
    ASSERT_TRUE(r.result.options) << r.err;
    const auto& o = *r.result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script, "-");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.settingsFile, "/tmp/s.json");
    EXPECT_EQ(o.assetsDir, "/tmp/a");
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(parse({"--seed", "18446744073709551615"}).result.options->seed, UINT64_MAX);
    ASSERT_TRUE(o.now);
    EXPECT_EQ(*o.now, (rm::LocalDateTime{2024, 2, 29, 23, 59, 58, 0}));
}

TEST(CommandLine, VersionAndHelpPrintAndExitCleanly) {
    auto v = parse({"--version"});
    EXPECT_FALSE(v.result.options);
    EXPECT_EQ(v.result.exitCode, 0);
    EXPECT_EQ(v.out, std::string("rustmere ") + versionText() + "\n");
    EXPECT_TRUE(std::regex_match(versionText(), std::regex(R"(\d+\.\d+\.\d+)"))) << versionText();

    auto h = parse({"--help"});
    EXPECT_FALSE(h.result.options);
    EXPECT_EQ(h.result.exitCode, 0);
    for (const char* option : {"--headless", "--script", "--data-dir", "--settings", "--now", "--fps",
                               "--seed", "--assets", "--version"})
        EXPECT_NE(h.out.find(option), std::string::npos) << option;
}

TEST(CommandLine, HeadlessOnlyOptionsSayWhatTheyNeed) {
    EXPECT_EQ(parse({"--script", "a.rms"}).err.rfind("rustmere: --script needs --headless\n", 0), 0u);
    EXPECT_EQ(
        parse({"--headless", "--fps", "1001"}).err.rfind("rustmere: --fps: 1001 is not from 1 to 1000\n", 0),
        0u);
    EXPECT_TRUE(parse({"--headless", "--fps", "1000"}).result.options);
}

TEST(CommandLine, MistakesPrintTheUsageAndFail) {
    const std::vector<std::vector<const char*>> cases = {
        {"--bogus"},
        {"stray"},
        {"--fps", "0", "--headless"},
        {"--fps", "sixty", "--headless"},
        {"--fps", "30"},                  // headless only
        {"--now", "2024/01/01 10:00:00"}, // headless only
        {"--script", "a.rms"},            // headless only
        {"--headless", "--now", "2024/13/01 10:00:00"},
        {"--headless", "--now", "2023/02/29 10:00:00"},
        {"--headless", "--now", "yesterday"},
        {"--headless", "--now", ""},
        {"--seed", "minus"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "12abc"},
        {"--data-dir"},
    };
    for (const auto& args : cases) {
        auto r = parse(args);
        std::string joined;
        for (auto* a : args)
            joined += std::string(a) + ' ';
        EXPECT_FALSE(r.result.options) << joined;
        EXPECT_EQ(r.result.exitCode, kUsageExitCode) << joined;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << joined << "\n" << r.err;
        EXPECT_TRUE(r.out.empty()) << joined;
    }
}

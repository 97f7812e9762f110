// The log's three outputs: standard error shows info and above unless the console level is
// lowered, the log file gets every line, and each new file keeps the run before as ".old".
#include "engine/core/Log.h"

#include "support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>
#include <string>

using namespace rm;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that the bytes come back unchanged. A file that can't be opened gives an
// empty string, so a check that some text is absent also passes when there is no file.
std::string read(const fs::path& file) {
    std::ifstream f(file, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Each test leaves the log as a fresh process has it.
class LogTest : public ::testing::Test {
  protected:
    // The console level and the open file belong to the whole process, so they are reset after
    // each test. This body runs before the member tmp is destroyed, so the log file is closed
    // before its folder goes.
    ~LogTest() override {
        log::closeFile();
        log::setConsoleLevel(log::Level::Info);
    }
    test::TempDir tmp;
};

struct ConsoleCase {
    const char* label;
    log::Level console;
    bool debugShown;
    bool infoShown;
};

// Named by its label in the test list, not by its bytes.
void PrintTo(const ConsoleCase& c, std::ostream* os) {
    *os << c.label;
}

class LogConsole : public LogTest, public ::testing::WithParamInterface<ConsoleCase> {};

TEST_P(LogConsole, StandardErrorShowsWhatTheConsoleLevelLetsThrough) {
    const ConsoleCase& c = GetParam();
    log::setConsoleLevel(c.console);
    ::testing::internal::CaptureStderr();
    log::debug("a debug line {}", 7);
    log::info("an info line");
    log::error("an error line");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(has(err, "a debug line 7"), c.debugShown) << err;
    EXPECT_EQ(has(err, "an info line"), c.infoShown) << err;
    EXPECT_TRUE(has(err, "an error line")) << err;
}

// Each level lets through itself and what is more severe. Errors show in all three rows, which is
// why the case has no field for them.
INSTANTIATE_TEST_SUITE_P(Table, LogConsole,
                         ::testing::Values(ConsoleCase{"verbose", log::Level::Debug, true, true},
                                           ConsoleCase{"normal", log::Level::Info, false, true},
                                           ConsoleCase{"quiet", log::Level::Error, false, false}),
                         [](const auto& tc) { return std::string(tc.param.label); });

TEST_F(LogTest, TheFileGetsEveryLevelWhateverTheConsoleShows) {
    // The two folders in this path have not been made by the test, so openFile has to create them.
    // An empty result means success.
    const fs::path file = tmp / "state/rustmere/rustmere.log";
    ASSERT_EQ(log::openFile(file.string()), "");
    // None of the three lines below is an error, so the console would hide them all. Finding them
    // in the file shows that its output does not depend on the console level.
    log::setConsoleLevel(log::Level::Error);
    ::testing::internal::CaptureStderr();
    log::debug("Tinting {}", "Ramp1");
    log::info("random seed 5");
    log::warn("settings: ignored");
    ::testing::internal::GetCapturedStderr();
    // Written through at once: readable before the file is closed.
    const std::string text = read(file);
    EXPECT_TRUE(has(text, "debug Tinting Ramp1")) << text;
    EXPECT_TRUE(has(text, "info random seed 5")) << text;
    EXPECT_TRUE(has(text, "warning settings: ignored")) << text;
    log::closeFile();
    log::info("after the file was closed");
    EXPECT_FALSE(has(read(file), "after the file was closed"));
}

TEST_F(LogTest, EachNewFileKeepsTheRunBeforeAndDropsTheOneBeforeThat) {
    const fs::path file = tmp / "rustmere.log";
    const fs::path old = tmp / "rustmere.log.old";
    ::testing::internal::CaptureStderr();
    // The second round moves "first run" to the .old file. The third moves "second run" there in
    // its place, so "first run" is gone and no second generation of old files appears.
    for (const char* run : {"first run", "second run", "third run"}) {
        ASSERT_EQ(log::openFile(file.string()), "");
        log::info("{}", run);
        log::closeFile();
    }
    ::testing::internal::GetCapturedStderr();
    const std::string last = read(file), before = read(old);
    EXPECT_TRUE(has(last, "third run")) << last;
    EXPECT_FALSE(has(last, "second run")) << last;
    EXPECT_TRUE(has(before, "second run")) << before;
    EXPECT_FALSE(has(before, "first run")) << before;
    EXPECT_FALSE(fs::exists(tmp / "rustmere.log.old.old"));
}

TEST_F(LogTest, AFileThatCannotBeMadeIsSaidAndTheLogGoesOn) {
    // A plain file where the log's folder should be.
    std::ofstream(tmp / "state") << "not a folder";
    // No folder can be made below a plain file, so opening fails. The returned text has to name
    // the folder that could not be made.
    const std::string why = log::openFile((tmp / "state/rustmere/rustmere.log").string());
    EXPECT_TRUE(has(why, (tmp / "state/rustmere").string())) << why;
    EXPECT_FALSE(fs::exists(tmp / "state/rustmere/rustmere.log"));
    test::LogCapture capture;
    ::testing::internal::CaptureStderr();
    // With no file open, the line must still reach the capture and standard error, where info
    // shows at the level the fixture restores.
    log::info("still logging");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(capture.contains("still logging"));
    EXPECT_TRUE(has(err, "still logging")) << err;
}

} // namespace

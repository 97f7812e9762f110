/*
 * Exercises whole-file reading, atomic writing, copying and existence checks against a real
 * temporary folder. Failures are provoked through the system itself, with permissions, a file in
 * place of a folder and a file size limit, and must arrive as an IoError. After a failed write or
 * copy the tests check that the old content is intact, and a listing of the folder shows that no
 * extra file stayed behind. Tests that change permissions or process limits put them back before
 * they end.
 */
#include "engine/io/Files.h"

#include "support/TestSupport.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace rm;
namespace fs = std::filesystem;

namespace {

// Names in a folder, to see that no temporary file was left behind.
std::vector<std::string> listing(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        out.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order, so they are sorted to compare with a
    // literal list.
    std::sort(out.begin(), out.end());
    return out;
}

bool runningAsRoot() {
    // The effective user is the one whose rights the system checks when files are opened or
    // created.
    return ::geteuid() == 0;
}

class FilesTest : public ::testing::Test {
  protected:
    test::TempDir tmp;
};

TEST_F(FilesTest, TextAndBytesRoundTripExactly) {
    // The explicit length keeps the zero byte in the middle, where a plain C string would end. 33
    // is the 32 characters written plus the literal's closing zero, so the text ends in a zero
    // byte as well.
    std::string text("line one\nline two\r\n\0binary\xff\xfe end", 33);
    io::writeFileAtomic(tmp / "t.bin", text);
    EXPECT_EQ(io::readFile(tmp / "t.bin"), text);

    std::vector<std::uint8_t> bytes{0, 1, 2, 0xff, 0x80, 0};
    io::writeFileAtomic(tmp / "b.bin", bytes);
    EXPECT_EQ(io::readFileBytes(tmp / "b.bin"), bytes);

    io::writeFileAtomic(tmp / "empty", std::string_view{});
    EXPECT_EQ(io::readFile(tmp / "empty"), "");
    EXPECT_EQ(listing(tmp.path()), (std::vector<std::string>{"b.bin", "empty", "t.bin"}));
}

TEST_F(FilesTest, ReadingAMissingFileNamesItAndTheReason) {
    try {
        io::readFile(tmp / "missing.json");
        FAIL() << "expected an IoError";
    } catch (const IoError& e) {
        EXPECT_EQ(e.path(), tmp / "missing.json");
        EXPECT_EQ(e.code(), std::errc::no_such_file_or_directory);
        EXPECT_NE(std::string(e.what()).find("missing.json"), std::string::npos);
        // The message has to carry both the file and the system's reason, since it may be all that
        // a log shows.
        EXPECT_NE(std::string(e.what()).find(e.reason()), std::string::npos);
    }
    EXPECT_THROW(io::readFileBytes(tmp / "missing.bin"), IoError);
}

TEST_F(FilesTest, ReadingAFolderIsAnError) {
    fs::create_directory(tmp / "sub");
    // On Linux a folder can be opened for reading and only the read itself fails, so checking the
    // open alone would miss this.
    EXPECT_THROW(io::readFile(tmp / "sub"), IoError);
}

TEST_F(FilesTest, RewriteReplacesContentAndKeepsPermissions) {
    io::writeFileAtomic(tmp / "vx.bin", "old");
    // New files commonly get 0644, so 0600 after the rewrite shows that the mode was carried over
    // and did not come about by chance.
    ASSERT_EQ(::chmod((tmp / "vx.bin").c_str(), 0600), 0);
    io::writeFileAtomic(tmp / "vx.bin", "new and longer");
    EXPECT_EQ(io::readFile(tmp / "vx.bin"), "new and longer");
    struct stat st {};
    ASSERT_EQ(::stat((tmp / "vx.bin").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(listing(tmp.path()), std::vector<std::string>{"vx.bin"});
}

TEST_F(FilesTest, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (runningAsRoot())
        GTEST_SKIP() << "root writes into read-only folders; see the full-disk case below";
    io::writeFileAtomic(tmp / "vx.bin", "old content");
    // The file itself stays writable and only the folder is closed. Writing in place would
    // therefore succeed; the expected error comes from having to create a new name beside the old
    // file.
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0555), 0);
    EXPECT_THROW(io::writeFileAtomic(tmp / "vx.bin", "new content"), IoError);
    // Write permission must return, or the file could not be deleted from the folder afterwards.
    ASSERT_EQ(::chmod(tmp.path().c_str(), 0755), 0);
    EXPECT_EQ(io::readFile(tmp / "vx.bin"), "old content");
    EXPECT_EQ(listing(tmp.path()), std::vector<std::string>{"vx.bin"});
}

TEST_F(FilesTest, WriteUnderAFileFailsNamingTheTarget) {
    io::writeFileAtomic(tmp / "notafolder", "x");
    try {
        io::writeFileAtomic(tmp / "notafolder/vx.bin", "data");
        FAIL() << "expected an IoError";
    } catch (const IoError& e) {
        // The error names the path the caller asked for, not that of a temporary file.
        EXPECT_EQ(e.path(), tmp / "notafolder/vx.bin");
        EXPECT_EQ(e.code(), std::errc::not_a_directory);
    }
    EXPECT_EQ(io::readFile(tmp / "notafolder"), "x");
}

TEST_F(FilesTest, WriteOverAFolderFails) {
    fs::create_directory(tmp / "db.sqlite");
    EXPECT_THROW(io::writeFileAtomic(tmp / "db.sqlite", "data"), IoError);
    EXPECT_TRUE(fs::is_directory(tmp / "db.sqlite"));
}

// A write that fails half way (the disk fills up) must leave the old file whole. The file
// size limit makes write() fail with EFBIG for root as well, which a read-only folder does not.
TEST_F(FilesTest, WriteThatFailsHalfWayKeepsTheOldFileAndLeavesNoTemporary) {
    io::writeFileAtomic(tmp / "vx.bin", "old content");
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. When it is ignored, write() returns EFBIG instead,
    // which the code under test can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit goes down. A process without privileges could not raise the hard limit
    // again to restore it.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // A flag stands in for FAIL() here, because FAIL() would return at once and leave the small
    // limit and the ignored signal in force for later tests.
    bool threw = false;
    try {
        // 100000 bytes go well past the 4096 allowed, so the write can start but not finish.
        io::writeFileAtomic(tmp / "vx.bin", std::string(100000, 'n'));
    } catch (const IoError& e) {
        threw = true;
        EXPECT_EQ(e.code(), std::errc::file_too_large);
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_TRUE(threw);
    EXPECT_EQ(io::readFile(tmp / "vx.bin"), "old content");
    EXPECT_EQ(listing(tmp.path()), std::vector<std::string>{"vx.bin"});
}

TEST_F(FilesTest, CopyGivesAWritableCopyOfAReadOnlySource) {
    std::string content(200000, '\0');
    // 31 is odd, so the bytes run through all 256 values before repeating, and lost or shifted
    // pieces would show in the comparison.
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = char(i * 31);
    io::writeFileAtomic(tmp / "packaged.sqlite", content);
    ASSERT_EQ(::chmod((tmp / "packaged.sqlite").c_str(), 0444), 0);
    fs::create_directory(tmp / "data");

    io::copyFile(tmp / "packaged.sqlite", tmp / "data/db.sqlite");
    EXPECT_EQ(io::readFile(tmp / "data/db.sqlite"), content);
    EXPECT_EQ(::access((tmp / "data/db.sqlite").c_str(), W_OK), 0);
    struct stat st {};
    ASSERT_EQ(::stat((tmp / "data/db.sqlite").c_str(), &st), 0);
    // access() says yes to root whatever the mode is, so the owner's write bit is checked as well.
    EXPECT_TRUE(st.st_mode & S_IWUSR);
    EXPECT_EQ(listing(tmp / "data"), std::vector<std::string>{"db.sqlite"});
}

TEST_F(FilesTest, CopyFromAMissingSourceLeavesTheTargetAlone) {
    io::writeFileAtomic(tmp / "db.sqlite", "my save");
    try {
        io::copyFile(tmp / "nothing.sqlite", tmp / "db.sqlite");
        FAIL() << "expected an IoError";
    } catch (const IoError& e) {
        // A copy involves two paths; the error must name the source, which is the one that failed.
        EXPECT_EQ(e.path(), tmp / "nothing.sqlite");
    }
    EXPECT_EQ(io::readFile(tmp / "db.sqlite"), "my save");
    EXPECT_EQ(listing(tmp.path()), std::vector<std::string>{"db.sqlite"});
}

TEST_F(FilesTest, ExistsSeesFilesAndFoldersAndMissingPaths) {
    io::writeFileAtomic(tmp / "a", "x");
    EXPECT_TRUE(io::exists(tmp / "a"));
    EXPECT_TRUE(io::exists(tmp.path()));
    EXPECT_FALSE(io::exists(tmp / "b"));
    // A path that leads through a plain file counts as missing and does not throw, unlike the
    // locked folder in the next test.
    EXPECT_FALSE(io::exists(tmp / "a/under-a-file"));
}

TEST_F(FilesTest, ExistsThatCannotLookThrowsInsteadOfSayingMissing) {
    if (runningAsRoot())
        GTEST_SKIP() << "root can search any folder";
    fs::create_directory(tmp / "locked");
    io::writeFileAtomic(tmp / "locked/db.sqlite", "save");
    // Without search permission on the folder the system will not say whether the file is there.
    // An answer of false could lead a caller to treat an existing save as absent.
    ASSERT_EQ(::chmod((tmp / "locked").c_str(), 0000), 0);
    EXPECT_THROW(io::exists(tmp / "locked/db.sqlite"), IoError);
    ::chmod((tmp / "locked").c_str(), 0755);
}

} // namespace

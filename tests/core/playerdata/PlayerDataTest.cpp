// The preferences file byte for byte: the first start, older versions, string length prefixes,
// the atomic rewrite and the fallback for a file that cannot be read.
#include "core/PlayerData.h"

#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace rm {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;

Bytes readBytes(const fs::path& p) {
    const std::string text = test::fileText(p);
    return Bytes(text.begin(), text.end());
}
void writeBytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Little helpers to spell a file out field by field.
struct FileBuilder {
    Bytes b;
    FileBuilder& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) {
            b.push_back(std::uint8_t(std::uint32_t(v) >> (8 * i)));
        }
        return *this;
    }
    FileBuilder& raw(Bytes more) {
        b.insert(b.end(), more.begin(), more.end());
        return *this;
    }
    FileBuilder& str(const std::string& s) {
        b.push_back(std::uint8_t(s.size())); // short strings only
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};
Bytes firstBytes(const Bytes& b, size_t n) {
    return Bytes(b.begin(), b.begin() + long(n));
}
const Bytes kUnsetVolume = {0xFF, 0xFF, 0x7F, 0xFF}; // the smallest float, little-endian

// Fields 1 to 6 of every version: version, licence 0, the three volumes unset, diamonds.
FileBuilder head(int version, int diamonds) {
    FileBuilder f;
    f.i32(version).raw({0}).raw(kUnsetVolume).raw(kUnsetVolume).raw(kUnsetVolume).i32(diamonds);
    return f;
}

const Bytes kFirstStart = FileBuilder(head(5, 50)).str("en").i32(1).raw({0, 1}).str("").raw({1, 1}).b;

class PlayerDataFile : public ::testing::Test {
  protected:
    void TearDown() override { PlayerData::Release(); }
    fs::path file() const { return dir / "vx.bin"; }
    test::TempDir dir;
};

TEST_F(PlayerDataFile, FirstStartWritesTheDefaultsAsVersionFive) {
    PlayerData& p = PlayerData::Create(dir.path());
    EXPECT_EQ(&p, PlayerData::instance());
    EXPECT_EQ(p.saveFile, file());
    EXPECT_EQ(readBytes(file()), kFirstStart);
    EXPECT_EQ(p.GetDiamonds(), 50);
    EXPECT_EQ(p.GetLanguage(), "en");
    EXPECT_EQ(p.GetTutorialStep(), 1);
    EXPECT_TRUE(p.soundOn && p.musicEnabled && p.sfxEnabled);
    EXPECT_FALSE(fs::exists(dir / "vx.bin.tmp"));
}

struct OlderFile {
    const char* name;
    Bytes bytes;
    int diamonds, tutorialStep;
    const char* language;
    bool appRated, soundOn;
    const char* age;
    bool musicEnabled, sfxEnabled;
};

class OlderVersions : public PlayerDataFile, public ::testing::WithParamInterface<OlderFile> {};

TEST_P(OlderVersions, ReadWithDefaultsForTheMissingFieldsAndRewriteAsVersionFive) {
    const OlderFile& o = GetParam();
    writeBytes(file(), o.bytes);
    PlayerData& p = PlayerData::Create(dir.path());
    EXPECT_EQ(p.diamonds, o.diamonds);
    EXPECT_EQ(p.language, o.language);
    EXPECT_EQ(p.tutorialStep, o.tutorialStep);
    EXPECT_EQ(p.appRated, o.appRated);
    EXPECT_EQ(p.soundOn, o.soundOn);
    EXPECT_EQ(p.age, o.age);
    EXPECT_EQ(p.musicEnabled, o.musicEnabled);
    EXPECT_EQ(p.sfxEnabled, o.sfxEnabled);
    EXPECT_EQ(readBytes(file()), o.bytes) << "reading writes nothing";

    p.Save();
    const Bytes expected = FileBuilder(head(5, o.diamonds))
                               .str(o.language)
                               .i32(o.tutorialStep)
                               .raw({std::uint8_t(o.appRated), std::uint8_t(o.soundOn)})
                               .str(o.age)
                               .raw({std::uint8_t(o.musicEnabled), std::uint8_t(o.sfxEnabled)})
                               .b;
    EXPECT_EQ(readBytes(file()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OlderVersions,
    ::testing::Values(
        OlderFile{"v1", head(1, 7).b, 7, 1, "en", false, true, "", true, true},
        OlderFile{"v2", FileBuilder(head(2, 8)).str("ro").i32(4).b, 8, 4, "ro", false, true, "", true, true},
        OlderFile{"v3", FileBuilder(head(3, 77)).str("de").i32(9).raw({1, 0}).b, 77, 9, "de", true, false, "",
                  true, true},
        OlderFile{"v4", FileBuilder(head(4, 3)).str("fr").i32(14).raw({0, 1}).str("2001-02-03").b, 3, 14,
                  "fr", false, true, "2001-02-03", true, true},
        OlderFile{"v5_with_trailing_bytes",
                  FileBuilder(head(5, 9)).str("es").i32(2).raw({0, 1}).str("").raw({0, 1, 0xAB, 0xCD}).b, 9,
                  2, "es", false, true, "", false, true},
        OlderFile{"v6_reads_as_five",
                  FileBuilder(head(6, 12)).str("it").i32(3).raw({1, 1}).str("x").raw({1, 0}).b, 12, 3, "it",
                  true, true, "x", true, false}),
    [](const auto& p) { return std::string(p.param.name); });

struct LengthPrefix {
    size_t length;
    Bytes prefix;
};

class StringLengths : public PlayerDataFile, public ::testing::WithParamInterface<LengthPrefix> {};

TEST_P(StringLengths, UseSevenBitGroupsAndReadBack) {
    const LengthPrefix& lp = GetParam();
    const std::string language(lp.length, 'a');
    PlayerData::Create(dir.path()).SetLanguage(language);
    const Bytes bytes = readBytes(file());
    const size_t at = head(5, 50).b.size();
    ASSERT_GT(bytes.size(), at + lp.prefix.size());
    EXPECT_EQ(Bytes(bytes.begin() + long(at), bytes.begin() + long(at + lp.prefix.size())), lp.prefix);
    EXPECT_EQ(bytes.size(), kFirstStart.size() - 3 + lp.prefix.size() + lp.length)
        << "the default language \"en\" was replaced";

    PlayerData again;
    again.saveFile = file();
    again.Read();
    EXPECT_EQ(again.language, language);
    EXPECT_EQ(again.musicEnabled, true);
}

INSTANTIATE_TEST_SUITE_P(Prefixes, StringLengths,
                         ::testing::Values(LengthPrefix{127, {0x7F}}, LengthPrefix{128, {0x80, 0x01}},
                                           LengthPrefix{300, {0xAC, 0x02}},
                                           LengthPrefix{16384, {0x80, 0x80, 0x01}}),
                         [](const auto& i) { return test::CaseName("Length", i.param.length); });

TEST_F(PlayerDataFile, SettersSaveAtOnceAndTheFileNeverGrowsByItself) {
    PlayerData& p = PlayerData::Create(dir.path());
    p.SetLanguage("ro");
    EXPECT_EQ(readBytes(file()).size(), kFirstStart.size());
    p.SetLanguage("en");
    EXPECT_EQ(readBytes(file()), kFirstStart);

    p.SetDiamonds(42);
    p.SetTutorialStep(6);
    p.SetAppRated();
    p.SetSound(false);
    p.SetMusicEnabled(false);
    p.SetSFXEnabled(false);
    p.SetMusicVolume(0.25f);
    p.SetAge("1999-12-31");
    PlayerData::Release();

    PlayerData& back = PlayerData::Create(dir.path());
    EXPECT_EQ(back.diamonds, 42);
    EXPECT_EQ(back.tutorialStep, 6);
    EXPECT_TRUE(back.appRated);
    EXPECT_FALSE(back.soundOn || back.musicEnabled || back.sfxEnabled);
    EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
    EXPECT_EQ(back.age, "1999-12-31");
    EXPECT_EQ(back.GetAge(), "1999-12-31");
}

TEST_F(PlayerDataFile, AFailedSaveLeavesTheOldFileWholeAndThrows) {
    PlayerData& p = PlayerData::Create(dir.path());
    p.SetDiamonds(80);
    const Bytes before = readBytes(file());
    fs::create_directory(dir / "vx.bin.tmp"); // the temporary file cannot be created
    try {
        p.SetDiamonds(10);
        FAIL() << "the save reported success";
    } catch (const PlayerDataError& e) {
        EXPECT_EQ(e.file(), file());
        EXPECT_THAT(e.what(), HasSubstr("vx.bin"));
    }
    EXPECT_EQ(p.diamonds, 10) << "the new value stays in memory";
    EXPECT_EQ(readBytes(file()), before);
}

struct BadFile {
    const char* name;
    Bytes bytes;
    const char* reason;
};

class UnreadableFiles : public PlayerDataFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnreadableFiles, AreKeptAsideWithOneWarningAndTheDefaultsStart) {
    const BadFile& bad = GetParam();
    writeBytes(file(), bad.bytes);
    test::LogCapture log;
    PlayerData& p = PlayerData::Create(dir.path());
    EXPECT_EQ(readBytes(dir / "vx.bin.bad"), bad.bytes);
    EXPECT_EQ(readBytes(file()), kFirstStart);
    EXPECT_EQ(p.diamonds, 50);
    EXPECT_EQ(p.language, "en");
    ASSERT_EQ(log.count("vx.bin.bad"), 1u);
    EXPECT_TRUE(log.contains(bad.reason));
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFiles,
    ::testing::Values(BadFile{"empty", {}, "ends before the fields"},
                      BadFile{"three_bytes", {5, 0, 0}, "ends before the fields"},
                      BadFile{"cut_in_the_volumes", firstBytes(head(5, 50).b, 9), "ends before the fields"},
                      BadFile{"version_three_without_switches", FileBuilder(head(3, 1)).str("en").i32(1).b,
                              "ends before the fields"},
                      BadFile{"string_longer_than_file", FileBuilder(head(5, 1)).raw({0x40, 'e', 'n'}).b,
                              "ends before the fields"},
                      BadFile{"length_of_six_groups",
                              FileBuilder(head(5, 1)).raw({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).b,
                              "not a valid number"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(PlayerDataFile, AFolderThatCannotHoldTheFileStopsTheStart) {
    writeBytes(dir / "blocked", {1});
    EXPECT_THROW(PlayerData::Create(dir / "blocked"), PlayerDataError);
}

TEST_F(PlayerDataFile, AFileThatCannotBeReadOrMovedStopsTheStartAndStaysAsItWas) {
    // A folder in place of the file can be neither read nor renamed over a non-empty .bad.
    fs::create_directory(file());
    writeBytes(file() / "inside", {9});
    fs::create_directory(dir / "vx.bin.bad");
    writeBytes(dir / "vx.bin.bad" / "keep", {1});
    EXPECT_THROW(PlayerData::Create(dir.path()), PlayerDataError);
    EXPECT_EQ(readBytes(file() / "inside"), Bytes{9});
}

} // namespace
} // namespace rm

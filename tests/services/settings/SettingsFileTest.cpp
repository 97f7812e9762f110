// The settings file: what it may hold, and the errors that name the file and the line.
#include "services/settings/Settings.h"
#include "services/settings/SettingsError.h"
#include "support/TestSupport.h"

#include <fstream>
#include <gtest/gtest.h>

namespace rm::test {
namespace {

class SettingsFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& text) {
        const auto file = dir / "settings.json";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    TempDir dir;
};

TEST_F(SettingsFileTest, AMissingFileGivesTheBuiltInSettingsAndSaysWhatStaysOff) {
    LogCapture log;
    const Settings s = Settings::load(dir / "none.json");
    const Settings defaults;
    EXPECT_EQ(s.backendUrl, "");
    EXPECT_EQ(s.rewardedAdUnitAndroid, defaults.rewardedAdUnitAndroid);
    EXPECT_FALSE(s.rewardedAdUnitAndroid.empty()) << "the built-in advertisement unit is the default";
    EXPECT_EQ(s.storePage, defaults.storePage);
    EXPECT_TRUE(s.source.empty());
    EXPECT_EQ(log.count("does not exist"), 1u);
    // One line for each service without its address.
    EXPECT_EQ(log.count("backendUrl is set"), 1u);
    EXPECT_EQ(log.count("manifestUrl is set"), 1u);
    EXPECT_EQ(log.count("analyticsInstallationsUrl is set"), 1u);
    EXPECT_EQ(log.count("feedbackAddress is set"), 1u);
    EXPECT_EQ(log.count("storePage is set"), 0u) << "the store page has its default";
}

TEST_F(SettingsFileTest, EveryMemberIsRead) {
    const auto file = Write(R"({
      "backendUrl": "https://api.example/",
      "manifestUrl": "https://example/rustmere.json",
      "storePage": "market://details?id=x",
      "feedbackAddress": "help@example",
      "analyticsInstallationsUrl": "http://127.0.0.1:8080//",
      "analyticsProjectId": "42",
      "analyticsWebApiKey": "key",
      "rewardedAdUnitAndroid": "unit-a",
      "rewardedAdUnitIos": "unit-i",
      "interstitialAdUnit": "unit-x",
      "adTestDeviceIds": ["dev1", "dev2"]
    })");
    LogCapture log;
    const Settings s = Settings::load(file);
    EXPECT_EQ(s.backendUrl, "https://api.example") << "a base address loses its trailing slash";
    EXPECT_EQ(s.manifestUrl, "https://example/rustmere.json");
    EXPECT_EQ(s.storePage, "market://details?id=x");
    EXPECT_EQ(s.feedbackAddress, "help@example");
    EXPECT_EQ(s.analyticsInstallationsUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(s.analyticsProjectId, "42");
    EXPECT_EQ(s.analyticsWebApiKey, "key");
    EXPECT_EQ(s.rewardedAdUnitAndroid, "unit-a");
    EXPECT_EQ(s.rewardedAdUnitIos, "unit-i");
    EXPECT_EQ(s.interstitialAdUnit, "unit-x");
    EXPECT_EQ(s.adTestDeviceIds, (std::vector<std::string>{"dev1", "dev2"}));
    EXPECT_EQ(s.source, file);
    EXPECT_FALSE(log.contains("stays off"));
}

TEST_F(SettingsFileTest, AnEmptyOrNullAddressKeepsItsServiceOff) {
    LogCapture log;
    const Settings s = Settings::load(Write(R"({"backendUrl": "", "manifestUrl": null})"));
    EXPECT_EQ(s.backendUrl, "");
    EXPECT_EQ(s.manifestUrl, "");
    EXPECT_EQ(log.count("no backendUrl is set; sign-in and cloud user data stays off"), 1u);
    EXPECT_EQ(log.count("no manifestUrl is set"), 1u);
}

TEST_F(SettingsFileTest, AnUnknownMemberIsWarnedAboutAndIgnored) {
    LogCapture log;
    const Settings s = Settings::load(Write(R"({"backendURL": "https://typo.example"})"));
    EXPECT_EQ(s.backendUrl, "");
    EXPECT_TRUE(log.contains("\"backendURL\" is not a setting of this game"));
}

TEST_F(SettingsFileTest, FaultsNameTheFileAndWhereTheyAre) {
    struct Case {
        const char* text;
        int line;
        const char* says;
    };
    const Case cases[] = {
        {"{\n  \"backendUrl\": \"https://a.example\",\n  \"manifestUrl\" \"x\"\n}", 3, ""},
        {"{\n  \"backendUrl\": \"https://a.example\"\n", 3, ""},
        {"", 0, ""},
        {"[1, 2]", 0, "not an object"},
        {R"({"backendUrl": 7})", 0, "backendUrl must be a text"},
        {R"({"adTestDeviceIds": "dev"})", 0, "adTestDeviceIds must be a list of texts"},
        {R"({"adTestDeviceIds": ["dev", 3]})", 0, "adTestDeviceIds must be a list of texts"},
        {R"({"backendUrl": "ftp://a.example"})", 0, "http:// or https://"},
        {R"({"manifestUrl": "https://a.example/with space"})", 0, "without spaces"},
        {R"({"rewardedAdFillRate": 1.5})", 0, "rewardedAdFillRate must be a number from 0 to 1"},
        {R"({"rewardedAdFillRate": -0.1})", 0, "rewardedAdFillRate must be a number from 0 to 1"},
        {R"({"rewardedAdFillRate": "0.8"})", 0, "rewardedAdFillRate must be a number, not string"},
        {R"({"rewardedAdMinSeconds": -1})", 0, "rewardedAdMinSeconds must be a number from 0"},
        {R"({"rewardedAdsPerDay": 2.5})", 0, "rewardedAdsPerDay must be a whole number"},
        {R"({"rewardedAdsPerDay": -3})", 0, "rewardedAdsPerDay must be a whole number"},
    };
    for (const Case& c : cases) {
        const auto file = Write(c.text);
        try {
            Settings::load(file);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const SettingsError& e) {
            const std::string what = e.what();
            EXPECT_EQ(e.file(), file) << c.text;
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
            if (c.line > 0) {
                EXPECT_EQ(e.line(), c.line) << what;
                EXPECT_NE(what.find(file.string() + ":" + std::to_string(c.line) + ":"), std::string::npos)
                    << what;
            }
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST_F(SettingsFileTest, TheVideoLimitHasItsDefaultsAndIsRead) {
    const Settings defaults;
    EXPECT_DOUBLE_EQ(defaults.rewardedAdFillRate, 0.8);
    EXPECT_DOUBLE_EQ(defaults.rewardedAdMinSeconds, 180);
    EXPECT_EQ(defaults.rewardedAdsPerDay, 20);

    const Settings s = Settings::load(
        Write(R"({"rewardedAdFillRate": 1, "rewardedAdMinSeconds": 0.5, "rewardedAdsPerDay": 0})"));
    EXPECT_DOUBLE_EQ(s.rewardedAdFillRate, 1);
    EXPECT_DOUBLE_EQ(s.rewardedAdMinSeconds, 0.5);
    EXPECT_EQ(s.rewardedAdsPerDay, 0);
    const Settings unset = Settings::load(Write(R"({"rewardedAdFillRate": null})"));
    EXPECT_DOUBLE_EQ(unset.rewardedAdFillRate, 0.8) << "a member written out but null keeps its default";
}

TEST_F(SettingsFileTest, ErrorsAndWarningsQuoteOnlyTheStartOfAHugeValue) {
    // Megabytes where a short text belongs: a bad address, an unknown member's name, a string
    // that never closes. Each is reported, in a line that stays short.
    const std::string huge(5'000'000, 'x');
    const std::string texts[] = {
        R"({"backendUrl": "ftp://)" + huge + R"("})",
        R"({"manifestUrl": "https://a.example/ )" + huge + R"("})",
        "{\"backendUrl\": \"https://" + huge,
    };
    for (const std::string& text : texts) {
        const auto file = Write(text);
        try {
            Settings::load(file);
            ADD_FAILURE() << "no error for: " << text.substr(0, 40);
        } catch (const SettingsError& e) {
            const std::string what = e.what();
            EXPECT_LT(what.size(), file.string().size() + 300) << what.substr(0, 400);
            EXPECT_NE(what.find("xxxx"), std::string::npos) << "the start is quoted: " << what;
            EXPECT_NE(what.find("bytes)"), std::string::npos) << "with the length: " << what;
        }
    }
    LogCapture log;
    Settings::load(Write("{\"" + huge + "\": 1}"));
    ASSERT_EQ(log.count("is not a setting of this game"), 1u);
    for (const std::string& line : log.lines())
        EXPECT_LT(line.size(), (dir / "settings.json").string().size() + 300) << line.substr(0, 400);
}

TEST_F(SettingsFileTest, AFolderInPlaceOfTheFileIsAnError) {
    std::filesystem::create_directories(dir / "settings.json");
    EXPECT_THROW(Settings::load(dir / "settings.json"), SettingsError);
}

} // namespace
} // namespace rm::test

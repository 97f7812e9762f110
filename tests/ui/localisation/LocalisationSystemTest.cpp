// Lookups in the current language, the language restored from the preferences, the start-up
// stage (and the start it stops when the table is missing), and the language change.
#include "LocalisationFixture.h"
#include "core/model/Company.h"
#include "ui/localisation/LocalisationError.h"
#include "ui/localisation/LocalisedString.h"

#include <gtest/gtest.h>

using namespace rm;
using namespace rm::test;
using Language = LocalisationSystem::Language;

namespace {

using LocalisationSystemTest = LocalisationFixture;

TEST_F(LocalisationSystemTest, TheLanguagesAreListedInTheirEnumerationOrder) {
    const char* codes[] = {"en", "es", "ro", "it", "de", "fr", "pt", "nl", "sv", "no", "ru"};
    ASSERT_EQ(LocalisationSystem::Languages.size(), 11u);
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(LocalisationSystem::Languages[i].code, codes[i]);
        EXPECT_EQ(LocalisationSystem::LanguageForCode(codes[i]), static_cast<Language>(i));
    }
    EXPECT_EQ(LocalisationSystem::Languages[1].displayName, "Español");
    EXPECT_EQ(LocalisationSystem::Languages[2].displayName, "Romana");
    EXPECT_EQ(LocalisationSystem::LanguageForCode("EN"), std::nullopt);
}

TEST_F(LocalisationSystemTest, TheFirstLookupBuildsEveryMap) {
    EXPECT_FALSE(LocalisationSystem::isInit);
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("buy"), "Buy");
    EXPECT_TRUE(LocalisationSystem::isInit);
    EXPECT_EQ(LocalisationSystem::localisedRU.at("buy"), "Купить");
    EXPECT_EQ(LocalisationSystem::localisedNL.at("settings"), "Instellingen");
    EXPECT_EQ(&LocalisationSystem::GetDictionaryForEditor(), &LocalisationSystem::localisedEN);
}

TEST_F(LocalisationSystemTest, EachLanguageReadsItsOwnMap) {
    const std::pair<Language, const char*> cases[] = {
        {Language::English, "Settings"},
        {Language::Espanol, "Ajustes"},
        {Language::Romana, "Setări"},
        {Language::Italian, "Impostazioni"},
        {Language::German, "Einstellungen"},
        {Language::French, "Paramètres"},
        {Language::Portuguese, "Configurações"},
        {Language::Dutch, "Instellingen"},
        {Language::Swedish, "Inställningar"},
        {Language::Norwegian, "Innstillinger"},
        {Language::Russian, "Настройки"},
        {static_cast<Language>(42), "Settings"},
    };
    for (const auto& [l, text] : cases) {
        LocalisationSystem::language = l;
        EXPECT_EQ(LocalisedString("settings").value(), text) << static_cast<int>(l);
    }
}

TEST_F(LocalisationSystemTest, AKeyMissingInTheCurrentLanguageYieldsNoText) {
    LocalisationSystem::language = Language::Russian;
    LogCapture log;
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("only_en"), std::nullopt);
    EXPECT_EQ(LocalisedString("only_en").text(), "");
    EXPECT_EQ(Loc("only_en"), "");
    // Said once, however often it is asked.
    EXPECT_EQ(log.count("only_en"), 1u);
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("no_such_key"), std::nullopt);

    LocalisationSystem::language = Language::English;
    EXPECT_EQ(Loc("only_en"), "English only");
}

TEST_F(LocalisationSystemTest, AStringConvertsToALocalisedString) {
    auto text = [](const LocalisedString& s) { return s.text(); };
    EXPECT_EQ(text("buy"), "Buy");
    EXPECT_EQ(text(std::string("settings")), "Settings");
    LocalisedString s = std::string("buy");
    EXPECT_EQ(s.key, "buy");
}

TEST_F(LocalisationSystemTest, TheStoredCodeChoosesTheLanguageAndAnUnknownOneKeepsIt) {
    PlayerData& prefs = PlayerData::Create(dir.path());
    prefs.language = "nl";
    LocalisationSystem{}.SetCurrentLanguage();
    EXPECT_EQ(LocalisationSystem::language, Language::Dutch);

    prefs.language = "xx";
    LocalisationSystem{}.SetCurrentLanguage();
    EXPECT_EQ(LocalisationSystem::language, Language::Dutch);

    PlayerData::Release();
    LocalisationSystem::language = Language::Romana;
    LocalisationSystem{}.SetCurrentLanguage();
    EXPECT_EQ(LocalisationSystem::language, Language::Romana);
}

TEST_F(LocalisationSystemTest, InitOnAMissingTableThrowsAndLeavesTheMapsAlone) {
    LocalisationSystem::SetResourceFile(dir / "gone.csv");
    EXPECT_THROW(LocalisationSystem::Init(), LocalisationError);
    EXPECT_FALSE(LocalisationSystem::isInit);
    EXPECT_TRUE(LocalisationSystem::localisedEN.empty());
}

TEST_F(LocalisationSystemTest, ALookupWithoutATableSaysSoOnceAndShowsGaps) {
    LocalisationSystem::SetResourceFile(dir / "gone.csv");
    LogCapture log;
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("buy"), std::nullopt);
    EXPECT_EQ(LocalisationSystem::GetLocalisedValue("buy"), std::nullopt);
    EXPECT_EQ(log.count("gone.csv"), 1u);
}

TEST_F(LocalisationSystemTest, ATableWithoutALanguageColumnShowsItsKeys) {
    WriteTable("\"key en\",\"es\"\n\"buy\",\"Buy\",\"Comprar\"\n");
    LogCapture log;
    LocalisationSystem::Init();
    EXPECT_EQ(log.count("no column for \"ru\""), 1u);
    LocalisationSystem::language = Language::Russian;
    EXPECT_EQ(Loc("buy"), "buy");
    LocalisationSystem::language = Language::Espanol;
    EXPECT_EQ(Loc("buy"), "Comprar");
}

TEST_F(LocalisationSystemTest, TheStartupStageRestoresTheStoredLanguage) {
    StoreLanguage("ro");
    Scene scene;
    DataManager* hub = MakeHub(scene);
    scene.start();
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    EXPECT_TRUE(LocalisationSystem::isInit);
    EXPECT_EQ(LocalisationSystem::language, Language::Romana);
    EXPECT_EQ(Loc("buy"), "Cumpără");
}

TEST_F(LocalisationSystemTest, AMissingTableStopsTheStartWithOneLineNamingIt) {
    const auto missing = dir / "assets" / "localisation.csv";
    LocalisationSystem::SetResourceFile(missing);
    Scene scene;
    DataManager* hub = MakeHub(scene);
    LogCapture log;
    scene.start();
    EXPECT_FALSE(hub->StartupComplete());
    EXPECT_NE(hub->StartupError().find(missing.string()), std::string::npos) << hub->StartupError();
    EXPECT_EQ(log.count("Start-up stopped"), 1u);
    // The stages after it did not run.
    EXPECT_EQ(hub->company, nullptr);
}

TEST_F(LocalisationSystemTest, ChangingTheLanguageStoresItsCodeAndAnnouncesIt) {
    Scene scene;
    DataManager* hub = MakeHub(scene);
    scene.start();
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    std::vector<std::string> heard;
    hub->OnLanguageChanged.add([&](const std::string& code) { heard.push_back(code); });

    EXPECT_TRUE(LocalisationSystem::ChangeLanguage(Language::Russian));
    EXPECT_EQ(LocalisationSystem::language, Language::Russian);
    EXPECT_EQ(PlayerData::instance()->language, "ru");
    EXPECT_EQ(heard, std::vector<std::string>{"ru"});

    // Stored on disk: a fresh read finds it.
    PlayerData::Release();
    EXPECT_EQ(PlayerData::Create(dir.path()).language, "ru");

    // A value outside the table is English.
    EXPECT_TRUE(LocalisationSystem::ChangeLanguage(static_cast<Language>(-3)));
    EXPECT_EQ(LocalisationSystem::language, Language::English);
    EXPECT_EQ(heard.back(), "en");
}

TEST_F(LocalisationSystemTest, ALanguageThatCannotBeStoredIsStillShown) {
    Scene scene;
    DataManager* hub = MakeHub(scene);
    scene.start();
    ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
    int heard = 0;
    hub->OnLanguageChanged.add([&](const std::string&) { ++heard; });
    // Point the preferences at a folder that does not exist.
    PlayerData::instance()->saveFile = dir / "missing" / "folder" / "vx.bin";
    LogCapture log;
    EXPECT_FALSE(LocalisationSystem::ChangeLanguage(Language::German));
    EXPECT_EQ(LocalisationSystem::language, Language::German);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(log.count("could not be stored"), 1u);
}

} // namespace

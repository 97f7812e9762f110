// The shipped table: its shape, every language complete, markup and placeholders the same in
// every language, no English left in other columns, and every key the game uses present.
#include "KeyScanner.h"
#include "engine/io/Files.h"
#include "ui/localisation/CSVLoader.h"
#include "ui/localisation/LocalisationSystem.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::test;
using Language = LocalisationSystem::Language;

namespace {

const std::filesystem::path kTable = std::filesystem::path(RUSTMERE_ASSETS_DIR) / "localisation.csv";
const std::filesystem::path kRepository = std::filesystem::path(RUSTMERE_TESTS_DIR).parent_path();
const std::vector<std::string> kGameFolders = {"core", "ui", "yard", "buildings", "services", "game"};

// The keys each feature composes its texts from, whether or not its code has landed yet.
const char* kFeatureKeys[] = {
    "level_top",
    "level_up_bonus",
    "energy_received_message",
    "energy_received",
    "warning",
    "upgrade_parking_spot_message",
    "empty_parking_needed",
    "upgrade_ramp_message",
    "empty_ramp_needed",
    "reduced_price",
    "no_energy_move_to_ramp",
    "no_energy_move_to_parking",
    "not_enough_energy",
    "buy",
    "upgrade",
    "finish",
    "level",
    "upgrade_for",
    "collect",
    "sell",
    "buy_price_l",
    "min_price",
    "max_price",
    "max_price_short",
    "next_price",
    "sell_parts",
    "all",
    "total",
    "storage",
    "speed",
    "price_label",
    "manufacture",
    "in_stock",
    "you_have",
    "cost",
    "missing",
    "tutorial_step",
};

// Keys built at run time, which no scan can see: the tutorial's "tutorial_message_" + step.
std::vector<std::string> BuiltKeys() {
    std::vector<std::string> keys;
    for (int step = 1; step <= 13; ++step)
        keys.push_back("tutorial_message_" + std::to_string(step));
    return keys;
}

// Words a language spells exactly as English does: the same word, not an untranslated cell.
const std::set<std::pair<std::string, std::string>> kSameAsEnglish = {
    {"ok", "ro"}, {"ok", "it"},    {"ok", "de"},    {"ok", "fr"},    {"ok", "pt"},    {"ok", "sv"},
    {"ok", "no"}, {"total", "es"}, {"total", "ro"}, {"total", "fr"}, {"total", "pt"},
};

class TranslationTableTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        LocalisationSystem::Reset();
        LocalisationSystem::SetResourceFile(kTable);
        LocalisationSystem::Init();
    }
    static void TearDownTestSuite() { LocalisationSystem::Reset(); }

    static const Dictionary& English() { return LocalisationSystem::localisedEN; }
};

// The markup and placeholders of a text, in order: {0}, <sprite name=diamond>, <br>...
std::vector<std::string> Tokens(const std::string& text) {
    static const std::regex token(R"(\{[^}]*\}|<[^>]*>)");
    std::vector<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it)
        out.push_back(it->str());
    return out;
}

bool ValidUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        for (int k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2)
                return false;
        i += n;
    }
    return true;
}

TEST_F(TranslationTableTest, TheFileIsUtf8WithLineFeedsOnly) {
    const std::string text = io::readFile(kTable);
    EXPECT_TRUE(ValidUtf8(text));
    EXPECT_EQ(text.find('\r'), std::string::npos);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(TranslationTableTest, EachCodeSitsJustBeforeItsColumn) {
    CSVLoader loader;
    loader.LoadCSV(kTable);
    const std::string header = loader.csvFile.substr(0, loader.csvFile.find('\n'));
    for (std::size_t i = 0; i < LocalisationSystem::Languages.size(); ++i)
        EXPECT_EQ(loader.HeaderIndex(header, LocalisationSystem::Languages[i].code), static_cast<int>(i))
            << LocalisationSystem::Languages[i].code;
}

TEST_F(TranslationTableTest, EveryLineHasOneKeyAndElevenTexts) {
    CSVLoader loader;
    loader.LoadCSV(kTable);
    std::map<std::string, int> lineOfKey;
    const std::regex keyForm("[a-z][a-z0-9_]*");
    std::size_t begin = loader.csvFile.find('\n') + 1;
    int line = 2;
    for (; begin < loader.csvFile.size(); ++line) {
        const std::size_t end = loader.csvFile.find('\n', begin);
        const std::string_view row = std::string_view(loader.csvFile).substr(begin, end - begin);
        begin = end + 1;
        const auto cells = loader.SplitDataLine(row);
        ASSERT_EQ(cells.size(), 12u) << "line " << line << ": " << row;
        const std::string key(loader.StripCell(cells[0]));
        EXPECT_TRUE(std::regex_match(key, keyForm)) << "line " << line << ": \"" << key << "\"";
        auto [it, fresh] = lineOfKey.emplace(key, line);
        EXPECT_TRUE(fresh) << "\"" << key << "\" on line " << line << " and line " << it->second;
        for (std::size_t c = 0; c < cells.size(); ++c)
            EXPECT_FALSE(loader.StripCell(cells[c]).empty()) << "line " << line << " column " << c;
    }
    EXPECT_EQ(lineOfKey.size(), English().size());
}

TEST_F(TranslationTableTest, EveryLanguageHasEveryKey) {
    ASSERT_FALSE(English().empty());
    for (std::size_t i = 1; i < LocalisationSystem::Languages.size(); ++i) {
        const auto& code = LocalisationSystem::Languages[i].code;
        const Dictionary& map = LocalisationSystem::DictionaryFor(static_cast<Language>(i));
        EXPECT_EQ(map.size(), English().size()) << code;
        for (const auto& [key, text] : English()) {
            auto it = map.find(key);
            if (it == map.end() || it->second.empty())
                ADD_FAILURE() << "no " << code << " text for \"" << key << "\"";
        }
    }
}

TEST_F(TranslationTableTest, MarkupAndPlaceholdersAreTheSameInEveryLanguage) {
    for (const auto& [key, english] : English()) {
        const auto expected = Tokens(english);
        for (std::size_t i = 1; i < LocalisationSystem::Languages.size(); ++i) {
            const Dictionary& map = LocalisationSystem::DictionaryFor(static_cast<Language>(i));
            auto it = map.find(key);
            if (it == map.end())
                continue; // reported by EveryLanguageHasEveryKey
            auto got = Tokens(it->second);
            // Word order may move a placeholder; what each one is may not change.
            std::sort(got.begin(), got.end());
            auto want = expected;
            std::sort(want.begin(), want.end());
            EXPECT_EQ(got, want) << LocalisationSystem::Languages[i].code << " \"" << key
                                 << "\": " << it->second;
        }
    }
}

TEST_F(TranslationTableTest, TutorialMessagesSurviveFormattingWithoutArguments) {
    // The tutorial passes its messages through the formatter with nothing to insert: a brace
    // would be a format error there.
    for (const auto& key : BuiltKeys())
        for (std::size_t i = 0; i < LocalisationSystem::Languages.size(); ++i) {
            const Dictionary& map = LocalisationSystem::DictionaryFor(static_cast<Language>(i));
            auto it = map.find(key);
            ASSERT_NE(it, map.end()) << key;
            EXPECT_EQ(it->second.find_first_of("{}"), std::string::npos) << key;
        }
}

TEST_F(TranslationTableTest, NoColumnRepeatsTheEnglish) {
    for (std::size_t i = 1; i < LocalisationSystem::Languages.size(); ++i) {
        const std::string code(LocalisationSystem::Languages[i].code);
        const Dictionary& map = LocalisationSystem::DictionaryFor(static_cast<Language>(i));
        for (const auto& [key, english] : English()) {
            auto it = map.find(key);
            if (it != map.end() && it->second == english && !kSameAsEnglish.count({key, code}))
                ADD_FAILURE() << code << " \"" << key << "\" is the English \"" << english << "\"";
        }
    }
    for (const auto& [key, code] : kSameAsEnglish) {
        auto it = English().find(key);
        ASSERT_NE(it, English().end()) << key;
        EXPECT_EQ(LocalisationSystem::DictionaryFor(*LocalisationSystem::LanguageForCode(code)).at(key),
                  it->second)
            << "no longer the same: drop " << code << " \"" << key << "\" from the list";
    }
}

TEST_F(TranslationTableTest, TheTableHasEveryKeyTheFeaturesCompose) {
    for (const char* key : kFeatureKeys)
        EXPECT_EQ(English().count(key), 1u) << key;
    for (const auto& key : BuiltKeys())
        EXPECT_EQ(English().count(key), 1u) << key;
}

TEST_F(TranslationTableTest, EveryKeyTheGameCodeUsesIsInTheTable) {
    const auto uses = ScanTree(kRepository, kGameFolders);
    for (const auto& use : uses) {
        bool found = English().count(use.key) > 0;
        if (use.prefix)
            for (const auto& [key, text] : English())
                found = found || key.rfind(use.key, 0) == 0;
        if (!found)
            ADD_FAILURE() << use.file << ":" << use.line << ": the table has no "
                          << (use.prefix ? "key starting " : "key ") << "\"" << use.key << "\"";
    }
    // The scan looked where the code is.
    EXPECT_TRUE(std::filesystem::is_directory(kRepository / "ui" / "localisation"));
}

TEST(KeyScanner, FindsEveryFormAndNothingElse) {
    const std::string source = R"src(
        auto a = LocalisedString("buy");
        auto b = LocalisedString{ "sell" };
        auto c = LocalisationSystem::GetLocalisedValue("collect");
        auto d = fmt::format("{0} {1}", Loc("upgrade_for"), price);
        Builder(panel, "Title").label("").with(Localised("settings", true));
        LocaliseLabel(row->find("Label"), "in_stock");
        LocaliseLabel(GetTitle(a, b), "cost");
        title->SetKey("warning");
        builder.localised("total");
        auto e = Loc("tutorial_message_" + std::to_string(step));
        // Loc("commented_out")
        /* LocalisedString("block_comment") */
        auto f = "Loc(\"inside_a_literal\")";
        auto g = R"(Loc("inside_a_raw_literal"))";
        auto h = 1'000; auto i = 'x'; Loc("after_separators");
        auto j = Loc(name); auto k = GetLoc("not_ours"); auto l = localised("not_a_member");
    )src";
    std::vector<std::string> keys;
    std::vector<std::string> prefixes;
    for (const auto& use : FindKeyUses(source, "x.cpp"))
        (use.prefix ? prefixes : keys).push_back(use.key);
    EXPECT_EQ(keys, (std::vector<std::string>{"buy", "sell", "collect", "upgrade_for", "settings", "in_stock",
                                              "cost", "warning", "total", "after_separators"}));
    EXPECT_EQ(prefixes, std::vector<std::string>{"tutorial_message_"});
    const auto uses = FindKeyUses("\n\nLoc(\"buy\")", "y.cpp");
    ASSERT_EQ(uses.size(), 1u);
    EXPECT_EQ(uses[0].line, 3);
    EXPECT_EQ(uses[0].file, "y.cpp");
}

} // namespace

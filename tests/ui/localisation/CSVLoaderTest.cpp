// The table's splitting rules, step by step and end to end, and random input that must load
// as the rules say without crashing.
#include "ui/localisation/CSVLoader.h"

#include "engine/io/Files.h"
#include "support/TestSupport.h"
#include "ui/localisation/LocalisationError.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using namespace rm;

namespace {

// The key column's title and "en" share one cell, so the header has 11 cells where a full row has
// 12: the key and 11 texts. A language's text therefore sits one cell to the right of its header
// index.
const char* kHeader = "\"key en\",\"es\",\"ro\",\"it\",\"de\",\"fr\",\"pt\",\"nl\",\"sv\",\"no\",\"ru\"";

// Takes text straight into a loader without a file. Malformed text is accepted here, which the
// splitting and random tests rely on.
CSVLoader Loaded(std::string text) {
    CSVLoader loader;
    loader.LoadText(std::move(text));
    return loader;
}

struct HeaderCase {
    const char* header;
    const char* code;
    // Counted from 0 over the header's cells; -1 when no cell contains the code.
    int index;
};

TEST(CSVLoaderHeader, TheFirstCellContainingTheCodeGivesTheIndex) {
    const HeaderCase cases[] = {
        // The key column's title shares the first cell with "en"; each later code has its own.
        {kHeader, "en", 0},
        {kHeader, "es", 1},
        {kHeader, "ro", 2},
        {kHeader, "nl", 7},
        {kHeader, "no", 9},
        {kHeader, "ru", 10},
        {kHeader, "xx", -1},
        // A substring is enough, and the first such cell wins.
        {"\"key\",\"nothing\",\"no\"", "no", 1},
        {"\"Keys\",\"english (en)\",\"es\"", "en", 1},
        // Only "," separates header cells: a header without quotes is one cell.
        {"key en,es,ro", "ro", 0},
        {"", "en", -1},
    };
    // No table is loaded: HeaderIndex works on the header it is handed.
    CSVLoader loader;
    for (const auto& c : cases)
        EXPECT_EQ(loader.HeaderIndex(c.header, c.code), c.index) << c.header << " / " << c.code;
}

struct SplitCase {
    const char* line;
    // Cells keep their quotes at this step, since StripCell removes them later. In a,"b,c the
    // first comma has one quote after it and stays, while the second has none and splits.
    std::vector<std::string> cells;
};

TEST(CSVLoaderSplit, CommasInsideQuotesStayInTheCell) {
    const SplitCase cases[] = {
        {"\"a\",\"b, c\",\"d\"", {"\"a\"", "\"b, c\"", "\"d\""}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,", {"a", ""}},
        {"", {""}},
        // Unbalanced quotes: a comma splits when an even number of quotes follows it.
        {"\"a,b", {"\"a", "b"}},
        {"a,\"b,c", {"a,\"b", "c"}},
        {"\"\",\"x\"", {"\"\"", "\"x\""}},
    };
    CSVLoader loader;
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (auto cell : loader.SplitDataLine(c.line))
            got.emplace_back(cell);
        EXPECT_EQ(got, c.cells) << c.line;
    }
}

TEST(CSVLoaderSplit, StripRemovesLeadingSpacesAndQuotesThenTrailingQuotes) {
    CSVLoader loader;
    EXPECT_EQ(loader.StripCell("  \"hello\""), "hello");
    // The two ends differ: the space after the opening quote goes, but the one before the closing
    // quote stays, because only quotes are stripped at the end.
    EXPECT_EQ(loader.StripCell("\" a \""), "a ");
    // All three closing quotes go, and the doubled quote inside stays doubled: there is no
    // unescaping.
    EXPECT_EQ(loader.StripCell("\"say \"\"hi\"\"\""), "say \"\"hi");
    EXPECT_EQ(loader.StripCell("\"\""), "");
    EXPECT_EQ(loader.StripCell("plain"), "plain");
}

TEST(CSVLoaderDictionary, EachLanguageReadsTheColumnRightOfItsHeaderCell) {
    auto loader =
        Loaded(std::string(kHeader) + "\n\"buy\",\"Buy\",\"Comprar\",\"Cumpără\",\"Compra\",\"Kaufen\","
                                      "\"Acheter\",\"Comprar\",\"Kopen\",\"Köp\",\"Kjøp\",\"Купить\"\n");
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"en", "Buy"},    {"es", "Comprar"}, {"ro", "Cumpără"}, {"it", "Compra"},
        {"de", "Kaufen"}, {"fr", "Acheter"}, {"pt", "Comprar"}, {"nl", "Kopen"},
        {"sv", "Köp"},    {"no", "Kjøp"},    {"ru", "Купить"},
    };
    // The code "es" has header index 1 and so reads cell 2, Comprar; "en" has index 0 and reads
    // cell 1, Buy.
    for (const auto& [code, text] : expected) {
        auto map = loader.GetDictionaryValues(code);
        // Asserted before the lookup, because at() throws on a missing key and would hide which
        // language failed.
        ASSERT_EQ(map.count("buy"), 1u) << code;
        EXPECT_EQ(map.at("buy"), text) << code;
    }
}

TEST(CSVLoaderDictionary, AQuotedTextKeepsItsComma) {
    auto map = Loaded("\"key en\",\"es\"\n\"greeting\",\"Hello, driver\",\"Hola, conductor\"\n")
                   .GetDictionaryValues("en");
    // The comma after Hello has three quotes to its right, an odd number, so it does not split.
    // Had it split, every later language would have shifted by one cell.
    EXPECT_EQ(map.at("greeting"), "Hello, driver");
}

TEST(CSVLoaderDictionary, TheFirstLineWithAKeyWins) {
    auto map = Loaded("\"key en\"\n\"buy\",\"Buy\"\n\"sell\",\"Sell\"\n\"buy\",\"Purchase\"\n")
                   .GetDictionaryValues("en");
    // The repeated key adds nothing. The empty piece after the last line feed has a single cell,
    // too few for "en", so it adds nothing either.
    EXPECT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at("buy"), "Buy");
}

TEST(CSVLoaderDictionary, ALineTooShortForTheLanguageIsSkipped) {
    auto loader = Loaded("\"key en\",\"es\"\n\"buy\",\"Buy\",\"Comprar\"\n\"only_en\",\"English only\"\n");
    EXPECT_EQ(loader.GetDictionaryValues("en").count("only_en"), 1u);
    // Spanish needs cell 2, but the only_en row ends at cell 1. The row is left out of this map
    // instead of giving an empty text.
    auto es = loader.GetDictionaryValues("es");
    EXPECT_EQ(es.count("only_en"), 0u);
    EXPECT_EQ(es.at("buy"), "Comprar");
}

TEST(CSVLoaderDictionary, ACodeWithoutAColumnMapsEveryKeyToItself) {
    // Index -1 plus one is cell 0, the key itself. That is why the row with nothing but "sell" is
    // long enough here.
    auto map = Loaded("\"key en\"\n\"buy\",\"Buy\"\n\"sell\"\n").GetDictionaryValues("xx");
    EXPECT_EQ(map.at("buy"), "buy");
    EXPECT_EQ(map.at("sell"), "sell");
    // The empty piece after the last line feed is a line too: its key is empty.
    EXPECT_EQ(map.at(""), "");
    EXPECT_EQ(map.size(), 3u);
}

TEST(CSVLoaderDictionary, OnlyLineFeedsSeparateLines) {
    auto loader = Loaded("\"key en\",\"es\"\r\n\"buy\",\"Buy\",\"Comprar\"\r\n");
    // The carriage return stays in the last column, where it defeats the trailing-quote strip.
    EXPECT_EQ(loader.GetDictionaryValues("es").at("buy"), "Comprar\"\r");
    // English is not the last column, so the carriage return never touches it. The header's own
    // return does no harm, since a code is found as a substring.
    EXPECT_EQ(loader.GetDictionaryValues("en").at("buy"), "Buy");
}

TEST(CSVLoaderFile, AMissingFileIsALocalisationErrorNamingIt) {
    test::TempDir dir;
    CSVLoader loader;
    try {
        loader.LoadCSV(dir / "localisation.csv");
        // Reached when nothing was thrown, so a silent load fails the test. An exception of
        // another type is not caught below and fails it too.
        FAIL() << "no error";
    } catch (const LocalisationError& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "localisation.csv").string()), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("translation table"), std::string::npos) << e.what();
    }
}

TEST(CSVLoaderFile, CarriageReturnsAreReportedWhenTheTableLoads) {
    test::TempDir dir;
    const std::string text = "\"key en\"\r\n\"buy\",\"Buy\"\r\n";
    io::writeFileAtomic(dir / "t.csv", text);
    // Has to exist before LoadCSV, so that the report made while loading is captured.
    test::LogCapture log;
    CSVLoader loader;
    loader.LoadCSV(dir / "t.csv");
    // Two lines end in a carriage return but there is one report: the table is reported, not each
    // line. Loading still succeeds and the text is kept byte for byte.
    EXPECT_EQ(log.count("carriage returns"), 1u);
    EXPECT_EQ(loader.csvFile, text);
}

TEST(CSVLoaderFile, ABrokenTableIsNamedWithItsLine) {
    struct Case {
        const char* what;
        // A std::string, not a literal pointer, so that the NUL case can carry a zero byte inside
        // its text.
        std::string text;
        int line; // 0: the table loads
        const char* says;
    };
    const std::string header = "\"key en\",\"es\"\n";
    const Case cases[] = {
        {"good", header + "\"buy\",\"Buy\",\"Comprar\"\n\n", 0, ""},
        {"good, with a comma in quotes", header + "\"a\",\"x, y\",\"z\"\n", 0, ""},
        {"unclosed quote", header + "\"buy\",\"Buy\",\"Comprar\"\n\"sell\",\"Sell,\"Vender\"\n", 3,
         "a quote is not closed"},
        {"unclosed quote in the header", "\"key en\",\"es\n\"buy\",\"Buy\",\"Comprar\"\n", 1,
         "a quote is not closed"},
        {"short row", header + "\"buy\",\"Buy\"\n", 2, "2 cells where the header has a key and 2 languages"},
        {"NUL byte", header + "\"buy\",\"Bu" + std::string(1, '\0') + "y\",\"Comprar\"\n", 2,
         "byte 0x00 at column 10 is not text"},
        {"control byte", header + "\"buy\",\"Buy\",\"Comprar\"\n\"x\x01\",\"a\",\"b\"\n", 3, "byte 0x01"},
        {"not UTF-8", header + "\"buy\",\"Buy\",\"Compr\xe1r\"\n", 2, "byte 0xe1 at column 19 is not UTF-8"},
        {"overlong UTF-8", header + "\"buy\",\"Buy\",\"\xc0\xaf\"\n", 2, "is not UTF-8"},
        {"cut UTF-8 at the end", header + "\"buy\",\"Buy\",\"a\"\xe2\x82", 2, "is not UTF-8"},
    };
    test::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / "localisation.csv";
        io::writeFileAtomic(file, c.text);
        CSVLoader loader;
        // The game's own table must also hold every language of every row.
        if (c.line == 0) {
            EXPECT_NO_THROW(loader.LoadCSV(file));
            EXPECT_NO_THROW(loader.CheckTable(file, true));
            continue;
        }
        try {
            loader.LoadCSV(file);
            // The refusal may come from either call, so both stand in the same try block and the
            // message is checked in one place.
            loader.CheckTable(file, true);
            ADD_FAILURE() << "no error";
        } catch (const LocalisationError& e) {
            const std::string what = e.what();
            // File, line and separators are matched as one piece, so a right number elsewhere in
            // the message does not pass.
            EXPECT_NE(what.find(file.string() + ": line " + std::to_string(c.line) + ": "), std::string::npos)
                << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

TEST(CSVLoaderFile, ThePackagedTableIsFoundByItsName) {
    // Just the file name is compared, which leaves the folder free to differ.
    EXPECT_EQ(CSVLoader::ResourcePath().filename(), "localisation.csv");
}

// Random tables, weighted towards the characters the rules care about. Whatever comes in, the
// maps follow the rules: a code without a header cell maps keys to themselves, and
// no map holds more entries than there are data lines.
TEST(CSVLoaderFuzz, RandomBytesLoadWithoutCrashing) {
    // A fixed seed repeats the same tables on every run of a build, so the round number in a
    // failure message leads back to its input.
    std::mt19937 rng(20240506);
    const std::string alphabet = "\"\"\",,,\n\n  aenosru{}<>\r\\";
    const char* codes[] = {"en", "es", "ro", "it", "de", "fr", "pt", "nl", "sv", "no", "ru", "xx", ""};
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        const int length = std::uniform_int_distribution<int>(0, 300)(rng);
        for (int i = 0; i < length; ++i) {
            // One character in four is any byte at all, including NUL and broken UTF-8; the others
            // come from the weighted alphabet.
            if (rng() % 4 == 0)
                text += static_cast<char>(rng() % 256);
            else
                text += alphabet[rng() % alphabet.size()];
        }
        // Random text seldom forms a header with language codes, so every third round gets a real
        // one and reaches the column lookup.
        if (round % 3 == 0)
            text = std::string(kHeader) + "\n" + text;
        auto loader = Loaded(text);
        // One line plus one for each line feed. The header takes one of them, so empty text has no
        // data lines and its map must be empty.
        std::size_t lines = 1;
        for (char c : text)
            lines += c == '\n';
        // Without a line feed, find returns npos and substr takes the whole text, which is then
        // all header.
        const std::string header = text.substr(0, text.find('\n'));
        for (const char* code : codes) {
            auto map = loader.GetDictionaryValues(code);
            EXPECT_LE(map.size(), lines - 1) << "round " << round;
            if (loader.HeaderIndex(header, code) < 0) {
                for (const auto& [k, v] : map)
                    ASSERT_EQ(k, v) << "round " << round;
            }
        }
    }
}

} // namespace

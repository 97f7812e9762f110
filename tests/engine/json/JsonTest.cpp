/*
 * Checks reading and writing JSON at three levels: parsing text, whole files, and C++ records
 * bound to JSON by macros. The error tests pin down what a JsonError carries, namely the source
 * name, the line and column for syntax errors, and a message that starts with that position. File
 * tests write into a temporary folder and read back either the raw text or the parsed value.
 * Record tests convert through toText() and fromText(), including input with missing, null,
 * unknown or wrongly typed members.
 */
#include "engine/json/Json.h"

#include "engine/io/Files.h"
#include "engine/json/JsonFile.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;

namespace rm::jsontest {
// Records shaped like the game's wire records: declared as a header would, defined below.
struct AuthRequest {
    std::string userId;
    std::string idToken;
    std::string authType;
    std::string clientId;
};
RM_JSON_DECLARE(AuthRequest)

struct ServerInfo {
    // This initial value is what a missing or null member must read as in the lenient cases below.
    int v = 0;
};
RM_JSON_DECLARE(ServerInfo)

struct Stock {
    std::string name;
    double price = 0;
    bool sold = false;
    // A list of another record, so converting a Stock also has to convert each ServerInfo inside
    // it.
    std::vector<ServerInfo> versions;
};
RM_JSON_DECLARE(Stock)

RM_JSON_DEFINE(AuthRequest, userId, idToken, authType, clientId)
RM_JSON_DEFINE(ServerInfo, v)
RM_JSON_DEFINE(Stock, name, price, sold, versions)
} // namespace rm::jsontest

namespace {
using jsontest::AuthRequest;
using jsontest::ServerInfo;
using jsontest::Stock;

// Line and column count from 1 and point at the character where parsing gave up.
struct SyntaxCase {
    const char* text;
    int line;
    int column;
};
// Printing it as a string escapes the line breaks, so a case with several lines of text still
// shows on one line in the test list.
void PrintTo(const SyntaxCase& c, std::ostream* os) {
    *os << ::testing::PrintToString(std::string(c.text));
}

class JsonSyntaxError : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(JsonSyntaxError, ReportsTheLineAndColumnOfTheOffendingCharacter) {
    try {
        // The second argument is just a label for the error; no file of that name is read here.
        json::parse(GetParam().text, "settings.json");
        FAIL() << "expected a JsonError";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.source(), "settings.json");
        EXPECT_EQ(e.line(), GetParam().line) << e.what();
        EXPECT_EQ(e.column(), GetParam().column) << e.what();
        EXPECT_FALSE(e.message().empty());
        // The rfind with start position 0 below tests for a prefix: what() has to begin with, for
        // example, "settings.json:3:7".
        std::string where =
            "settings.json:" + std::to_string(GetParam().line) + ":" + std::to_string(GetParam().column);
        EXPECT_EQ(std::string(e.what()).rfind(where, 0), 0u) << e.what();
    }
}

// In {"a": } the closing brace is the seventh character, so the error is at 1:7. The text cut
// short has seven characters and reports column 8, one past its end.
INSTANTIATE_TEST_SUITE_P(Table, JsonSyntaxError,
                         ::testing::Values(SyntaxCase{"{\"a\": }", 1, 7},                    // no value
                                           SyntaxCase{"{\n  \"a\": 1,\n  \"b\" 2\n}", 3, 7}, // missing colon
                                           SyntaxCase{"[1, 2,\n\n]", 3, 1},                  // trailing comma
                                           SyntaxCase{"{\"a\": tru}", 1, 10}, // bad literal, seen at the "}"
                                           SyntaxCase{"{\"a\": 1", 1, 8}),
                         [](const auto& i) {
                             // The test name comes from the expected position, so a new row needs
                             // a line and column pair that no other row uses.
                             return test::CaseName("Line", i.param.line, "Column", i.param.column);
                         }); // cut short

TEST(JsonFile, SyntaxErrorNamesTheFileAndTheLine) {
    test::TempDir tmp;
    auto path = tmp / "settings.json";
    // The error is the comma on the third line: two spaces, thirteen characters of quoted name, a
    // colon and a space put it in column 18.
    io::writeFileAtomic(path, "{\n  \"backendUrl\": \"https://example.org\",\n  \"manifestUrl\": ,\n}\n");
    try {
        readJsonFile(path);
        FAIL() << "expected a JsonError";
    } catch (const JsonError& e) {
        // The source is the full path as given to readJsonFile(), not just the file name.
        EXPECT_EQ(e.source(), path.string());
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.column(), 18);
        EXPECT_NE(std::string(e.what()).find(path.string() + ":3:18"), std::string::npos) << e.what();
    }
}

TEST(JsonFile, ANumberTooLargeForADoubleIsTheFilesErrorToo) {
    // Found by the settings file's fuzzer: nlohmann reports these as out_of_range, which went
    // past every reader's handler.
    test::TempDir tmp;
    auto path = tmp / "settings.json";
    // Each text holds a number beyond the largest double, about 1.8e308: one at the top level, one
    // as a member's value and one with 500 digits in a list.
    const std::vector<std::string> texts = {"2357472e2935744 2fe", "{\"rewardedAdsPerDay\": 1e999}",
                                            "[" + std::string(500, '9') + "e999]"};
    for (const std::string& text : texts) {
        io::writeFileAtomic(path, text);
        try {
            readJsonFile(path);
            // ADD_FAILURE records the problem and lets the loop go on, where FAIL() would skip the
            // remaining texts.
            ADD_FAILURE() << "no JsonError for " << text.substr(0, 40);
        } catch (const JsonError& e) {
            EXPECT_EQ(e.source(), path.string());
            EXPECT_NE(std::string(e.what()).find("number overflow"), std::string::npos) << e.what();
            // The third text is 506 characters long, so an error that quoted the whole number
            // would break this limit.
            EXPECT_LT(std::string(e.what()).size(), path.string().size() + 200) << e.what();
        }
    }
}

TEST(JsonFile, MissingFileIsAnIoErrorNotAJsonError) {
    test::TempDir tmp;
    // Callers can tell a file that is not there from one that is there but malformed by the type
    // of the exception.
    EXPECT_THROW(readJsonFile(tmp / "nothing.json"), IoError);
}

TEST(JsonFile, WritesPrettyTextAndReadsItBack) {
    test::TempDir tmp;
    nlohmann::json value = {{"manifestUrl", "https://example.org/rustmere.json"},
                            {"ads", {{"rewarded", "r-1"}}}};
    writeJsonFile(tmp / "settings.json", value);
    EXPECT_EQ(readJsonFile(tmp / "settings.json"), value);
    std::string text = io::readFile(tmp / "settings.json");
    // A line break and exactly two spaces before a top-level name show the default indentation.
    // The file also has to end with a line break.
    EXPECT_NE(text.find("\n  \"ads\""), std::string::npos) << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST(JsonFile, OrderedValuesKeepTheirMemberOrderOnDisk) {
    test::TempDir tmp;
    nlohmann::ordered_json value;
    value["zeta"] = 1;
    value["alpha"] = 2;
    // An indent of -1 writes everything on one line; the final line break is still added.
    writeJsonFile(tmp / "o.json", value, -1);
    EXPECT_EQ(io::readFile(tmp / "o.json"), "{\"zeta\":1,\"alpha\":2}\n");
    // A plain nlohmann::json sorts its names and would give "alpha" first, so order survives
    // reading only through the ordered variant.
    EXPECT_EQ(readJsonFileOrdered(tmp / "o.json").begin().key(), "zeta");
}

TEST(JsonFile, FailedWriteKeepsTheOldFile) {
    test::TempDir tmp;
    writeJsonFile(tmp / "settings.json", nlohmann::json{{"a", 1}});
    // Text that is not UTF-8 cannot be written as JSON; the file on disk must not suffer.
    nlohmann::json bad = {{"a", std::string("\xff\xfe")}};
    // The byte 0xff never occurs in UTF-8, and nlohmann throws on it while producing the text.
    // That failure has to surface as a JsonError naming the file that was to be written.
    try {
        writeJsonFile(tmp / "settings.json", bad);
        FAIL() << "expected a JsonError";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.source(), (tmp / "settings.json").string());
    }
    EXPECT_EQ(readJsonFile(tmp / "settings.json"), (nlohmann::json{{"a", 1}}));
}

TEST(JsonRecord, WritesMembersInDeclaredOrderWithoutSpaces) {
    // The quotes inside idToken must come out escaped, and the empty clientId is written as ""
    // rather than left out.
    AuthRequest r{"p-42", "code \"x\"", "google", ""};
    EXPECT_EQ(json::toText(r),
              R"({"userId":"p-42","idToken":"code \"x\"","authType":"google","clientId":""})");
}

TEST(JsonRecord, RoundTripsNestedRecordsAndLists) {
    // The value 12.5 is exact in binary, so the price can be compared for equality after the round
    // trip.
    Stock s{"rims", 12.5, true, {{3}, {4}}};
    Stock back = json::fromText<Stock>(json::toText(s));
    EXPECT_EQ(back.name, "rims");
    EXPECT_EQ(back.price, 12.5);
    EXPECT_TRUE(back.sold);
    // Stops the test if the list has the wrong size, because the next check indexes into it.
    ASSERT_EQ(back.versions.size(), 2u);
    EXPECT_EQ(back.versions[1].v, 4);
}

struct LenientCase {
    const char* text;
    int v;
};

class JsonRecordLenient : public ::testing::TestWithParam<LenientCase> {};

TEST_P(JsonRecordLenient, MissingOrNullMembersReadAsDefaultAndUnknownOnesAreIgnored) {
    EXPECT_EQ(json::fromText<ServerInfo>(GetParam().text).v, GetParam().v) << GetParam().text;
}

// In the last row "name" and "extra" are not members of ServerInfo and are skipped, while v still
// reads as 4.
INSTANTIATE_TEST_SUITE_P(Table, JsonRecordLenient,
                         ::testing::Values(LenientCase{R"({"v":5})", 5}, LenientCase{R"({})", 0},
                                           LenientCase{R"({"v":null})", 0},
                                           LenientCase{R"({"name":"Rustmere","v":4,"extra":[1,2]})", 4}),
                         [](const auto& i) { return test::CaseName(i.param.text); });

TEST(JsonRecord, WrongKindOfMemberNamesTheRecordAndMember) {
    try {
        // The second argument labels where the text came from. The error keeps it as its source
        // and names the record and member, "ServerInfo.v", in its message.
        json::fromText<ServerInfo>(R"({"v":"five"})", "version manifest");
        FAIL() << "expected a JsonError";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.source(), "version manifest");
        EXPECT_NE(e.message().find("ServerInfo.v"), std::string::npos) << e.what();
    }
}

TEST(JsonRecord, ValueThatIsNotAnObjectIsAnError) {
    EXPECT_THROW(json::fromText<ServerInfo>("5"), JsonError);
    EXPECT_THROW(json::fromText<ServerInfo>("[]"), JsonError);
    // The two above are valid JSON of the wrong kind, while these two are not JSON at all. All
    // four end in a JsonError, so one handler covers an empty answer or an HTML error page as
    // well.
    EXPECT_THROW(json::fromText<ServerInfo>(""), JsonError);
    EXPECT_THROW(json::fromText<ServerInfo>("<html>Not found</html>"), JsonError);
}

} // namespace

#include "engine/ui/RichText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace rm;
using namespace rm::ui;

namespace {

using K = RichRun::Kind;

RichRun text(std::string t, std::optional<Color> c = std::nullopt, bool bold = false) {
    return {K::Text, std::move(t), c, bold};
}
RichRun sprite(std::string name) {
    return {K::Sprite, std::move(name), std::nullopt, false};
}
RichRun br() {
    return {K::LineBreak, {}, std::nullopt, false};
}

const Color kRed = Color::rgb(0xFF0000);
const Color kGrey = Color::rgb(0x808080);
const Color kShort = Color::rgb(0xFF151E);

struct Case {
    const char* name;
    std::string input;
    std::vector<RichRun> want;
};

class RichTextParse : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParse, Runs) {
    const Case& c = GetParam();
    EXPECT_EQ(parseRichText(c.input), c.want) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        Case{"plain", "Sell", {text("Sell")}}, Case{"empty", "", {}},
        Case{"spriteUnquoted", "<sprite name=diamond> 5", {sprite("diamond"), text(" 5")}},
        Case{"spriteQuoted", "<sprite name=\"dollar\">120", {sprite("dollar"), text("120")}},
        Case{"spriteKeepsCase", "<SPRITE name=Clock>", {sprite("Clock")}},
        Case{"spriteWithAsset", "<sprite=\"icons\" name=\"energy\">", {sprite("energy")}},
        Case{"spriteWithoutName", "<sprite index=3>", {text("<sprite index=3>")}},
        Case{"colorHex", "<color=#FF151E>3/0", {text("3/0", kShort)}},
        Case{"colorHexAlpha", "<color=#FF000080>x</color>", {text("x", Color{1, 0, 0, 128 / 255.f})}},
        Case{"colorNamed", "{0}<color=grey>/{1}", {text("{0}"), text("/{1}", kGrey)}},
        Case{"colorNamedIgnoresCase", "<COLOR=Red>a", {text("a", kRed)}},
        Case{"nestedColorReturnsToOuter",
             "<color=red>a<color=#02D600>b</color>c</color>d",
             {text("a", kRed), text("b", Color::rgb(0x02D600)), text("c", kRed), text("d")}},
        Case{"strayCloseColorIgnored", "a</color>b", {text("ab")}},
        Case{"bold",
             "<sprite name=warehouse><b>12</b>",
             {sprite("warehouse"), text("12", std::nullopt, true)}},
        Case{"brAndNewline", "a<br>b\nc", {text("a"), br(), text("b"), br(), text("c")}},
        Case{"carriageReturnDropped", "a\r\nb", {text("a"), br(), text("b")}},
        Case{"unknownTagShown", "<i>x</i>", {text("<i>x</i>")}},
        Case{"badColorShown", "<color=#GG0000>x", {text("<color=#GG0000>x")}},
        Case{"unknownColorNameShown", "<color=teal>x", {text("<color=teal>x")}},
        Case{"lessThanIsText", "a < b <b>c</b>", {text("a < b "), text("c", std::nullopt, true)}},
        Case{"unclosedBracket", "a <b", {text("a <b")}},
        Case{"lineWithPriceAndReducedColour",
             "4 <sprite name=diamond><br><color=red>Reduced",
             {text("4 "), sprite("diamond"), br(), text("Reduced", kRed)}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(RichTextUpper, LettersOfEveryShippedLanguage) {
    EXPECT_EQ(toUpperUtf8("sell"), "SELL");
    EXPECT_EQ(toUpperUtf8("éàüñç ß"), "ÉÀÜÑÇ ß");
    EXPECT_EQ(toUpperUtf8("ășț"), "ĂȘȚ");
    EXPECT_EQ(toUpperUtf8("продать"), "ПРОДАТЬ");
    EXPECT_EQ(toUpperUtf8("ёж"), "ЁЖ");
    EXPECT_EQ(toUpperUtf8("łódź"), "ŁÓDŹ");
    EXPECT_EQ(toUpperUtf8("12$ \xff"), "12$ \xff"); // a stray byte is kept
}

TEST(RichTextUpper, TagsStayAsWritten) {
    EXPECT_EQ(richTextToUpper("<sprite name=dollar>buy <color=red>now</color>"),
              "<sprite name=dollar>BUY <color=red>NOW</color>");
    EXPECT_EQ(richTextToUpper("<i>x</i>"), "<I>X</I>"); // not a tag the toolkit knows: text
}

} // namespace

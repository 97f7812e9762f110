// The automation script grammar: what each command line reads as, and the errors a broken
// line stops with (its line number and the reason).
#include "game/driver/ScriptCommand.h"

#include <gtest/gtest.h>

using namespace rm::driver;

namespace {

ScriptCommand parse(const char* text) {
    auto c = parseScriptLine(text, 7);
    EXPECT_TRUE(c.has_value()) << text;
    return c.value_or(ScriptCommand{});
}

} // namespace

TEST(ScriptCommand, BlankAndCommentLinesAreSkipped) {
    for (const char* text : {"", "   ", "\t\r", "# wait 5", "   # tap Truck"})
        EXPECT_FALSE(parseScriptLine(text, 1).has_value()) << '"' << text << '"';
}

TEST(ScriptCommand, ReadsEveryCommand) {
    auto wait = parse("wait 2.5");
    EXPECT_EQ(wait.kind, CommandKind::Wait);
    EXPECT_DOUBLE_EQ(wait.number, 2.5);
    EXPECT_EQ(wait.line, 7);

    auto tap = parse("tap Placeholder");
    EXPECT_EQ(tap.kind, CommandKind::Tap);
    EXPECT_EQ(tap.object, "Placeholder");

    auto click = parse("click Sample ButtonClose");
    EXPECT_EQ(click.kind, CommandKind::Click);
    EXPECT_EQ(click.popup, "Sample");
    EXPECT_EQ(click.object, "ButtonClose");

    auto on = parse("toggle Sample ToggleSound on");
    EXPECT_EQ(on.kind, CommandKind::Toggle);
    EXPECT_TRUE(on.on);
    EXPECT_FALSE(parse("toggle Sample ToggleSound off").on);

    auto slide = parse("slide Sample SliderVolume -0.25");
    EXPECT_EQ(slide.kind, CommandKind::Slide);
    EXPECT_EQ(slide.object, "SliderVolume");
    EXPECT_DOUBLE_EQ(slide.number, -0.25);

    auto select = parse("select Settings DropdownLanguage 3");
    EXPECT_EQ(select.kind, CommandKind::Select);
    EXPECT_EQ(select.index, 3);

    EXPECT_EQ(parse("state").kind, CommandKind::State);
    EXPECT_EQ(parse("quit").kind, CommandKind::Quit);

    auto shot = parse("screenshot out/yard.png");
    EXPECT_EQ(shot.kind, CommandKind::Screenshot);
    EXPECT_EQ(shot.path, "out/yard.png");
    EXPECT_EQ(shot.width, 0);
    auto sized = parse("screenshot yard.png 640 360");
    EXPECT_EQ(sized.width, 640);
    EXPECT_EQ(sized.height, 360);

    auto drag = parse("drag 100 200.5 300 -0");
    EXPECT_EQ(drag.kind, CommandKind::Drag);
    EXPECT_DOUBLE_EQ(drag.x, 100);
    EXPECT_DOUBLE_EQ(drag.y, 200.5);
    EXPECT_DOUBLE_EQ(drag.toX, 300);
    EXPECT_DOUBLE_EQ(drag.toY, 0);

    auto scroll = parse("scroll -2.5");
    EXPECT_EQ(scroll.kind, CommandKind::Scroll);
    EXPECT_DOUBLE_EQ(scroll.number, -2.5);

    auto focus = parse("focus off");
    EXPECT_EQ(focus.kind, CommandKind::Focus);
    EXPECT_FALSE(focus.on);
    EXPECT_TRUE(parse("focus on").on);
}

TEST(ScriptCommand, QuotesKeepBlanksAndCommentsEndTheLine) {
    auto c = parse("click \"Buy Ramp\" \"Button \\\"Yes\\\"\"   # press it");
    EXPECT_EQ(c.popup, "Buy Ramp");
    EXPECT_EQ(c.object, "Button \"Yes\"");
    EXPECT_EQ(parse("tap \"#1 Truck\"").object, "#1 Truck");
    EXPECT_EQ(parse("wait 1# a second").number, 1);
}

TEST(ScriptCommand, BrokenLinesStopWithTheirLineNumberAndReason) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "usage: wait SECONDS"},
        {"wait 1 2", "usage: wait SECONDS"},
        {"wait soon", "seconds 'soon' is not a number"},
        {"wait 1s", "seconds '1s' is not a number"},
        {"wait nan", "seconds 'nan' is not a number"},
        {"wait inf", "seconds 'inf' is not a number"},
        {"wait 1e999", "seconds '1e999' is out of range"},
        {"wait -1", "cannot wait a negative time '-1'"},
        {"wait 99999999", "wait of 99999999 seconds is longer than a month"},
        {"tap", "usage: tap OBJECT"},
        {"tap \"\"", "empty name"},
        {"click Sample", "usage: click POPUP OBJECT"},
        {"click Sample A B", "usage: click POPUP OBJECT"},
        {"toggle Sample T yes", "toggle wants on or off, not 'yes'"},
        {"toggle Sample T", "usage: toggle POPUP OBJECT on|off"},
        {"slide Sample S", "usage: slide POPUP OBJECT VALUE"},
        {"slide Sample S half", "value 'half' is not a number"},
        {"select Sample D -1", "index '-1' is not a whole number of 0 or more"},
        {"select Sample D 1.5", "index '1.5' is not a whole number of 0 or more"},
        {"select Sample D 99999999999", "index '99999999999' is out of range"},
        {"state now", "usage: state"},
        {"quit 0", "usage: quit"},
        {"screenshot", "usage: screenshot PATH [WIDTH HEIGHT]"},
        {"screenshot a.png 640", "usage: screenshot PATH [WIDTH HEIGHT]"},
        {"screenshot a.png 0 360", "width '0' must be from 1 to 8192"},
        {"screenshot a.png 640 99999", "height '99999' must be from 1 to 8192"},
        {"drag 1 2 3", "usage: drag X1 Y1 X2 Y2"},
        {"drag 1 2 3 far", "y 'far' is not a number"},
        {"scroll", "usage: scroll NOTCHES"},
        {"scroll up", "notches 'up' is not a number"},
        {"scroll -101", "scroll of -101 notches is more than 100"},
        {"focus", "usage: focus on|off"},
        {"focus away", "focus wants on or off, not 'away'"},
        {"focus on now", "usage: focus on|off"},
        {"tap \"Truck", "unterminated quote"},
        {"tap \"Tr\"uck", "a quoted name must be followed by a blank"},
        {"tap Tr\"uck\"", "a quote inside a word"},
    };
    for (const auto& c : cases) {
        try {
            parseScriptLine(c.text, 12);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.line(), 12) << c.text;
            EXPECT_EQ(e.message(), c.message) << c.text;
            EXPECT_EQ(std::string(e.what()), std::string("script:12: ") + c.message);
        }
    }
}

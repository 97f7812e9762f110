// The automation script grammar: what each command line reads as, and the errors a broken
// line stops with (its line number and the reason).
#include "game/driver/ScriptCommand.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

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
    EXPECT_TRUE(parse("state").rects.empty());
    EXPECT_EQ(parse("state with Truck Tutorial/Panel \"Ramp/[Engine Oil]\" screen").rects,
              (std::vector<std::string>{"Truck", "Tutorial/Panel", "Ramp/[Engine Oil]", "screen"}));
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

    auto hold = parse("hold Manufacture ButtonMore 1.25");
    EXPECT_EQ(hold.kind, CommandKind::Hold);
    EXPECT_EQ(hold.popup, "Manufacture");
    EXPECT_EQ(hold.object, "ButtonMore");
    EXPECT_DOUBLE_EQ(hold.number, 1.25);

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
        {"state with", "usage: state with OBJECT|POPUP/PATH|screen..."},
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
        {"hold Sample B", "usage: hold POPUP OBJECT SECONDS"},
        {"hold Sample B long", "seconds 'long' is not a number"},
        {"hold Sample B 0", "a hold lasts more than 0 seconds, not '0'"},
        {"hold Sample B -1", "a hold lasts more than 0 seconds, not '-1'"},
        {"hold Sample B 3601", "hold of 3601 seconds is longer than an hour"},
        {"click Sample List/[Scanner 2/B", "a '[' without its ']'"},
        {"click Sample List//B", "path 'List//B': an empty step"},
        {"click Sample List/", "path 'List/': an empty step"},
        {"click Sample /List", "path '/List': an empty step"},
        {"click Sample List/0/B", "path 'List/0/B': row '0': rows are counted from 1"},
        {"click Sample List/99999999999/B", "path 'List/99999999999/B': row '99999999999' is out of range"},
        {"click Sample List/[]/B", "path 'List/[]/B': an empty [] names no row"},
        {"click Sample List/[Scanner]x/B", "path 'List/[Scanner]x/B': 'x' after a ']'"},
        {"toggle Sample [Scanner 2]/T on", "path '[Scanner 2]/T': a path starts with an object's name"},
        {"slide Sample \"List/[A\" 1", "path 'List/[A': a '[' without its ']'"},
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

TEST(ScriptCommand, PopupCommandsReadTheirObjectAsAPath) {
    using Kind = WidgetPath::Step::Kind;
    struct Step {
        Kind kind;
        std::string text;
        int place;
    };
    struct Case {
        const char* line;
        std::string object;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        // A plain name, digits and all, as scripts always wrote it.
        {"click Sample ButtonClose", "ButtonClose", {{Kind::Name, "ButtonClose", 0}}},
        {"click Sample 42", "42", {{Kind::Name, "42", 0}}},
        {"click Repair RepairList/2/LearnButton",
         "RepairList/2/LearnButton",
         {{Kind::Name, "RepairList", 0}, {Kind::Place, "2", 2}, {Kind::Name, "LearnButton", 0}}},
        // Brackets keep their blanks without quotes, and a '/' or '#' inside them.
        {"toggle Repair RepairList/[Scanner 2]/Auto on   # the second scanner",
         "RepairList/[Scanner 2]/Auto",
         {{Kind::Name, "RepairList", 0}, {Kind::Label, "Scanner 2", 0}, {Kind::Name, "Auto", 0}}},
        {"slide Sales List/[1/2 #3]/Price 4",
         "List/[1/2 #3]/Price",
         {{Kind::Name, "List", 0}, {Kind::Label, "1/2 #3", 0}, {Kind::Name, "Price", 0}}},
        {"select Shop \"Item List/[A]/10/Colour\" 1",
         "Item List/[A]/10/Colour",
         {{Kind::Name, "Item List", 0},
          {Kind::Label, "A", 0},
          {Kind::Place, "10", 10},
          {Kind::Name, "Colour", 0}}},
        {"hold Make Items/3 2", "Items/3", {{Kind::Name, "Items", 0}, {Kind::Place, "3", 3}}},
    };
    for (const auto& c : cases) {
        const ScriptCommand command = parse(c.line);
        EXPECT_EQ(command.object, c.object) << c.line;
        ASSERT_EQ(command.target.steps.size(), c.steps.size()) << c.line;
        EXPECT_EQ(command.target.plain(), c.steps.size() == 1) << c.line;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_EQ(command.target.steps[i].kind, c.steps[i].kind) << c.line << " step " << i;
            EXPECT_EQ(command.target.steps[i].text, c.steps[i].text) << c.line << " step " << i;
            EXPECT_EQ(command.target.steps[i].place, c.steps[i].place) << c.line << " step " << i;
        }
    }
}

TEST(ScriptCommand, AByteOrderMarkOpensTheFirstLineAndANulByteIsNamed) {
    const auto first = parseScriptLine("\xEF\xBB\xBFstate", 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->kind, CommandKind::State);
    // Only a file's first line can begin with one; elsewhere it is part of the word.
    EXPECT_THROW(parseScriptLine("\xEF\xBB\xBFstate", 2), ScriptError);

    const std::string withNul("tap Tru\0ck", 10);
    try {
        parseScriptLine(withNul, 4);
        ADD_FAILURE() << "no error for a NUL byte";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "script:4: a NUL byte at column 8");
    }
    // A long unknown word is quoted only in part.
    try {
        parseScriptLine(std::string(100000, 'z'), 1);
        ADD_FAILURE() << "no error for an unknown command";
    } catch (const ScriptError& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u);
        EXPECT_NE(std::string(e.what()).find("(100000 bytes)"), std::string::npos) << e.what();
    }
}

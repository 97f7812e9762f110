#pragma once
// One line of an automation script, parsed. The grammar (one command a line, '#' starts a
// comment, names with spaces go in double quotes or, for a row's text, in brackets):
//   wait SECONDS                 tap OBJECT                 click POPUP OBJECT
//   toggle POPUP OBJECT on|off   slide POPUP OBJECT VALUE   select POPUP OBJECT INDEX
//   hold POPUP OBJECT SECONDS    state                      screenshot PATH [WIDTH HEIGHT]
//   drag X1 Y1 X2 Y2             scroll NOTCHES             focus on|off
//   hover OBJECT                 quit
// A popup command's OBJECT is a name or a path into the popup's lists (WidgetPath.h).
#include "game/driver/WidgetPath.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rm::driver {

enum class CommandKind {
    Wait,
    Tap,
    Hover,
    Click,
    Toggle,
    Slide,
    Select,
    Hold,
    State,
    Screenshot,
    Drag,
    Scroll,
    Focus,
    Quit
};

struct ScriptCommand {
    CommandKind kind = CommandKind::State;
    int line = 0;
    std::string popup;         // click, toggle, slide, select, hold
    std::string object;        // tap, hover, click, toggle, slide, select, hold: as written
    WidgetPath target;         // click, toggle, slide, select, hold: `object` read as a path
    std::string path;          // screenshot
    double number = 0;         // wait, hold: seconds; slide: value; scroll: wheel notches
    double x = 0, y = 0;       // drag: where the finger goes down, in screen points
    double toX = 0, toY = 0;   // drag: where it is lifted
    int index = 0;             // select
    bool on = false;           // toggle; focus: the window has it
    int width = 0, height = 0; // screenshot; 0 = the scene's screen size
    // state: the things whose rectangles on screen the line also reports ("Truck",
    // "Tutorial/Panel", "BuyVehicle/ButtonBuy", "screen")
    std::vector<std::string> rects;
};

// A script that cannot go on: the line it stopped at and why. what() reads
// "script:LINE: MESSAGE", the form the error is printed in.
class ScriptError : public std::runtime_error {
  public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }
    const std::string& message() const { return message_; }

  private:
    int line_;
    std::string message_;
};

// nullopt for a blank or comment-only line; throws ScriptError for anything it cannot read.
std::optional<ScriptCommand> parseScriptLine(std::string_view text, int line);

// The name of a command as written in a script ("wait").
const char* commandName(CommandKind kind);

} // namespace rm::driver

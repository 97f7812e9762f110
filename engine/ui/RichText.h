#pragma once
// The label markup the game writes: <sprite name=NAME> or <sprite name="NAME"> inline icons,
// <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME> up to </color> (nested colours return to
// the outer one), <b>…</b>, and <br> or "\n" line breaks. Anything else between angle
// brackets is shown as written. Tag and colour names ignore case; sprite names do not.
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rm::ui {

struct RichRun {
    enum class Kind { Text, Sprite, LineBreak };
    Kind kind = Kind::Text;
    std::string text;           // the text, or the sprite's name
    std::optional<Color> color; // none: the label's own colour
    bool bold = false;
    bool operator==(const RichRun&) const = default;
};

// Runs of one style each, in reading order; adjacent text of the same style is one run.
std::vector<RichRun> parseRichText(std::string_view text);

// red, green, blue, white, black, yellow, orange, purple, grey/gray, cyan, magenta.
bool namedColor(std::string_view name, Color& out);

// Upper case for the languages the game ships (Latin, Romanian, Cyrillic and Greek letters);
// anything else, and bytes that are not UTF-8, are kept as they are.
std::string toUpperUtf8(std::string_view text);
// The same for marked-up text: the tags stay as written, so sprite names still match.
std::string richTextToUpper(std::string_view text);

} // namespace rm::ui

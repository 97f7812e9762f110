#pragma once
// Lays out parsed rich text in a box: words wrapped at spaces (a word wider than the box is
// broken between letters), lines aligned, inline icons one font size square, and optionally
// the font size reduced until the text fits. Works in layout units; the metrics are asked at
// the pixel size the text will be drawn at, so that wrapping matches what the player sees.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"
#include "engine/ui/Align.h"
#include "engine/ui/RichText.h"

#include <optional>
#include <string>
#include <vector>

namespace rm {
class TextMetrics;
}

namespace rm::ui {

struct TextLayoutSettings {
    float fontSize = 36;  // layout units
    float pixelScale = 1; // screen pixels per layout unit
    bool bold = false;
    bool wordWrap = true;
    Align align = Align::MiddleCenter;
    float width = 0, height = 0; // the box
    bool autoSize = false;       // shrink from fontSize down to minFontSize until it fits
    float minFontSize = 10;
};

// One drawn piece: a run of text of one style on one line, or an icon.
struct TextPiece {
    bool sprite = false;
    std::string text;                 // the text, or the sprite's name
    float x = 0, y = 0, w = 0, h = 0; // layout units from the box's top-left corner, y down
    std::optional<Color> color;
    bool bold = false;
    int line = 0;
};

struct TextLayoutResult {
    std::vector<TextPiece> pieces;
    float fontSize = 0; // the size used (after auto-size)
    float width = 0;    // widest line
    float height = 0;   // all lines
    int lines = 0;
    bool fits = true; // inside the box without breaking a word
};

class TextLayout {
  public:
    static TextLayoutResult layout(const std::vector<RichRun>& runs, const TextLayoutSettings& settings,
                                   TextMetrics& metrics);
};

// The scene's text metrics (the platform's fonts), or the approximate ones when it has none.
TextMetrics& uiTextMetrics(Scene& scene);

} // namespace rm::ui

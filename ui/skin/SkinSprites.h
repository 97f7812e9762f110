#pragma once
// The popup skin's drawings (assets/sprites/ui_*.svg) and their nine-slice borders
// (assets/sprites/ui_slices.json). A drawing that is not there is replaced by a plain rounded
// rectangle in the palette's colour, so a popup never goes invisible for want of art.
#include "engine/core/Math.h"

#include <array>
#include <string_view>

namespace rm::ui {
class Image;
}

namespace rm::skin {

class SkinSprites {
  public:
    // Whether <assets>/sprites/NAME.svg exists. Asked once per name until the assets folder
    // changes (SpriteLibrary's generation).
    static bool available(std::string_view name);
    // The drawing's border from ui_slices.json (left, top, right, bottom in its pixels); all
    // zero when it is not listed or the file is missing or broken (logged once).
    static std::array<float, 4> border(std::string_view name);
    // Shows the drawing on `image`, sliced by its border; without the drawing, a plain
    // rectangle of `fallback` with corners of `fallbackRadius`. Returns whether it was the
    // drawing.
    static bool apply(ui::Image& image, std::string_view name, Color fallback, float fallbackRadius);
};

} // namespace rm::skin

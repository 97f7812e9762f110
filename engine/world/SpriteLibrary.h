#pragma once
// Sizes of the sprite drawings, read from the SVG files themselves and kept for the process.
// Only the root element is read (width, height, viewBox), so asking is cheap and needs no
// renderer; the platform rasterises the same files when it draws them.
#include "engine/core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rm {

class SpriteLibrary {
  public:
    // The packaged assets folder; sprites are <dir>/sprites/NAME.svg. Changing it forgets
    // every size read so far. Until set it is "assets", relative to the working folder.
    static void setAssetsDir(std::string dir);
    static std::string assetsDir();

    // "NAME" or "NAME@variant" -> "NAME".
    static std::string_view baseName(std::string_view sprite);
    // <assets>/sprites/NAME.svg for a sprite key; empty when the key is not a plain name
    // (empty, or with a path separator or "..": sprite keys come from data files too).
    static std::string pathFor(std::string_view sprite);

    // The drawing's size in SVG pixels. nullopt when the file is missing, unreadable or has no
    // usable size; that is logged once per file, naming it.
    static std::optional<Vec2> pixelSize(std::string_view sprite);

    // Bumped whenever cached sizes are forgotten, so holders of a size know to ask again.
    static std::uint64_t generation();
    static void clearCache();

    // The size given by an SVG text's root element: width and height in absolute units,
    // completed from the viewBox's proportions when one is missing or relative, else the
    // viewBox's own size. On failure returns nullopt and, if asked, says why.
    static std::optional<Vec2> parseSvgSize(std::string_view svgText, std::string* why = nullptr);
};

} // namespace rm

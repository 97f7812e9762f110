#pragma once
// The two DejaVu faces opened once per pixel size (and outline width), shared by the text
// renderer and the layout metrics so both see the same glyphs.
#include "platform/sdl/SdlHandles.h"

#include <filesystem>
#include <map>
#include <tuple>

namespace rm {

// Debian's fonts-dejavu-core puts them here.
struct FontFiles {
    std::filesystem::path regular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::filesystem::path bold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class FontCache {
  public:
    using Files = FontFiles;

    // Opens both faces once to prove they load; throws AssetError naming the file otherwise.
    explicit FontCache(Files files = FontFiles());
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Sizes are rounded to whole pixels and kept within a sane range, so a stray size from a
    // layout bug costs one more font, not an enormous one.
    static int pixelSize(float fontSize);

    // Never null: the files were proven readable at construction. Throws AssetError if a
    // file vanished since.
    _TTF_Font* font(int pixelSize, bool bold, int outline = 0);

    const Files& files() const { return files_; }
    size_t openFonts() const { return fonts_.size(); }

  private:
    Files files_;
    std::map<std::tuple<int, bool, int>, FontPtr> fonts_;
};

} // namespace rm

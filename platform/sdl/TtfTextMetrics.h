#pragma once
// Layout metrics from the same SDL_ttf faces the renderer draws with, so a label measured by
// the UI is exactly as wide as the texture that is later drawn for it.
#include "engine/render/DrawList.h"

#include <string>
#include <unordered_map>

namespace rm {

class FontCache;

class TtfTextMetrics : public TextMetrics {
  public:
    explicit TtfTextMetrics(FontCache& fonts) : fonts_(fonts) {}

    float measure(const std::string& text, float fontSize, bool bold) override;
    float lineHeight(float fontSize, bool bold) override;

  private:
    FontCache& fonts_;
    // Layout asks for the same runs every time a popup opens; SDL_ttf walks every glyph.
    std::unordered_map<std::string, float> widths_;
};

} // namespace rm

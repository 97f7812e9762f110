#pragma once
// What the scene wants drawn this frame, in drawing order (later on top), in pixels of the
// render target with the origin at the top left. The engine fills it; a platform renders it.
// Strings are referenced, not copied: they belong to the components and live for the frame.
#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace rm {

enum class DrawKind {
    Sprite,   // the SVG named `asset`, rasterised at the destination's pixel size
    Text,     // one run of plain text, `asset` is the text
    FillRect, // a solid rectangle, rounded by `radius`
};

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    const std::string* asset = nullptr;
    Rect dst; // top-left origin, pixels
    Color color = Color::white();
    float rotation = 0; // degrees, clockwise on screen, about the centre of dst
    bool flipX = false;
    bool clipped = false;
    Rect clip; // top-left origin, pixels; only when clipped
    // Sprite: nine-slice border in source pixels (left, top, right, bottom); all 0 = stretch.
    float slice[4] = {0, 0, 0, 0};
    // Text: pixel size of the font, bold face, outline width in pixels and colour.
    float fontSize = 0;
    bool bold = false;
    float outlineWidth = 0;
    Color outlineColor = Color::black();
    // FillRect: corner radius in pixels.
    float radius = 0;
};

class DrawList {
  public:
    void clear() { commands_.clear(); }
    DrawCommand& add(DrawKind kind) {
        commands_.emplace_back();
        commands_.back().kind = kind;
        return commands_.back();
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }

  private:
    std::vector<DrawCommand> commands_;
};

// Font metrics the engine needs for text layout; the platform provides them (SDL_ttf).
class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Width in pixels of a run of plain UTF-8 text.
    virtual float measure(const std::string& text, float fontSize, bool bold) = 0;
    // Height of one line in pixels.
    virtual float lineHeight(float fontSize, bool bold) = 0;
};

// Fallback metrics for runs without fonts (tests): every glyph is 0.55 em wide.
class ApproximateTextMetrics : public TextMetrics {
  public:
    float measure(const std::string& text, float fontSize, bool) override;
    float lineHeight(float fontSize, bool) override { return fontSize * 1.2f; }
};

} // namespace rm

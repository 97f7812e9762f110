#pragma once
// A rich-text label (see RichText.h for the markup). text() is always the raw text the game
// set; the upper-case style changes only what is drawn. The layout is cached: a label whose
// text, style, size and rectangle do not change is not laid out again, and layoutCount()
// says how often it was. Colour, outline and tint are applied when drawing and never cause a
// new layout.
#include "engine/ui/Align.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElementInterface.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rm {
class TextMetrics;
}

namespace rm::ui {

class LabelSizeGroup;

class Label : public Graphic, public ILayoutElement {
  public:
    Label();
    explicit Label(std::string text, float fontSize = 36);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);

    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    bool bold() const { return bold_; }
    void setBold(bool on);
    // The upper-case font style.
    bool uppercase() const { return uppercase_; }
    void setUppercase(bool on);
    Align alignment() const { return align_; }
    void setAlignment(Align a);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    bool autoSize() const { return autoSize_; }
    float minFontSize() const { return minFontSize_; }
    // Shrink from fontSize() down to minSize, whole units at a time, until the text fits.
    void setAutoSize(bool on, float minSize = 10);

    // Auto-sized captions drawn at one size with the other members of the group (see
    // LabelSizeGroup.h); null for none.
    void setSizeGroup(std::shared_ptr<LabelSizeGroup> group);
    const LabelSizeGroup* sizeGroup() const { return sizeGroup_.get(); }
    // The size the text fits at on its own in the current rectangle (the authored size for a
    // label that does not auto-size), before any group has its say.
    float fittedFontSize();

    // Outline drawn around the glyphs. The width is in the way the game authors it: 1 is a
    // fifth of the font size (so the game's 0.5 is a tenth).
    float outlineWidth = 0;
    Color outlineColor = Color::black();

    // Pixels of outline for a font drawn at `fontPixels`.
    float outlinePixels(float fontPixels) const {
        return outlineWidth > 0 ? outlineWidth * fontPixels * 0.2f : 0.f;
    }

    // How many times this label has been laid out (for tests and the benchmark).
    size_t layoutCount() const { return layoutCount_; }
    // The runs of the current text (after the upper-case style).
    const std::vector<RichRun>& runs();
    // The layout for a box of `size` layout units drawn at `pixelScale`; cached.
    const TextLayoutResult& layoutFor(Vec2 size, float pixelScale);
    // The layout for the label's current rectangle and canvas.
    const TextLayoutResult& currentLayout();

    void emit(const UiGeometry& geometry, UiDrawContext& ctx) override;

    // ILayoutElement: the width of the unwrapped text and the height at the current width.
    float layoutPreferred(int axis, const LayoutQuery& q) override;

  private:
    void changed() { ++version_; }
    // The layout of the text on its own: the authored size or its own auto-size.
    const TextLayoutResult& ownLayoutFor(Vec2 size, float pixelScale);
    // The label's own settings for a box of `size` at `pixelScale`.
    TextLayoutSettings settingsFor(Vec2 size, float pixelScale) const;
    Vec2 currentSize() const;
    float currentScale() const;
    TextMetrics& metrics();

    std::string text_;
    float fontSize_ = 36;
    bool bold_ = false;
    bool uppercase_ = false;
    Align align_ = Align::MiddleCenter;
    bool wordWrap_ = true;
    bool autoSize_ = false;
    float minFontSize_ = 10;

    std::uint64_t version_ = 1;
    size_t layoutCount_ = 0;

    std::uint64_t runsVersion_ = 0;
    std::vector<RichRun> runs_;

    struct Key {
        std::uint64_t version = 0;
        float w = -1, h = -1, scale = 0;
        const TextMetrics* metrics = nullptr;
        bool operator==(const Key&) const = default;
    };
    Key layoutKey_;
    TextLayoutResult layout_;
    std::shared_ptr<LabelSizeGroup> sizeGroup_;
    Key groupKey_;
    float groupSize_ = 0;
    TextLayoutResult groupLayout_;
    Key prefWidthKey_, prefHeightKey_;
    float prefWidth_ = 0, prefHeight_ = 0;
};

} // namespace rm::ui

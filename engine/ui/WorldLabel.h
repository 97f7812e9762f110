#pragma once
// A short text that lives in the yard: one line on a rounded pill, with an optional icon before
// it, standing on its object's position (the pill's bottom centre) and seen through the main
// camera, so it pans and zooms with the sprites under it. It is a small world-space canvas in
// the scene theme's colours (surface behind, text on it) and the house font; none of it is a
// raycast target, so a tap on the pill still reaches the world object beneath.
//
// Nothing is laid out again while the text stays the same: the pill is sized once per new
// text (or font), the label's layout is cached, and the draw commands repeat frame to frame,
// so the still layer of an idle yard stays still. Shown and hidden with its object's active
// flag.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

#include <string>
#include <string_view>

namespace rm {
class TextMetrics;
}

namespace rm::ui {

class Canvas;
class Image;
class Label;

class WorldLabel : public Component {
  public:
    // Layout units, 100 to a world unit (as sprite pixels).
    static constexpr float kPaddingX = 14;
    static constexpr float kPaddingY = 6;
    static constexpr float kIconGap = 6;
    static constexpr float kDefaultFontSize = 28;

    const std::string& text() const;
    void setText(std::string_view text);
    // A sprite name before the text; empty for none.
    const std::string& icon() const { return icon_; }
    void setIcon(std::string sprite);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    void setBold(bool on);
    // The pill's and the text's colours; the theme's surface and text until set.
    void setColors(Color background, Color text);

    // The pill's size in layout units, as last fitted to the text.
    Vec2 size() const;
    // Where the pill is drawn now, in screen pixels (bottom-left origin); empty without a
    // main camera.
    Rect screenRect() const;
    // How many times the pill was fitted to a new text (for tests and the benchmark).
    size_t fitCount() const { return fitCount_; }

    Label* label() const { return label_.get(); }
    Image* background() const { return background_.get(); }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void build();
    // Sizes the pill to the text when the text, the font or the metrics changed.
    void fit();

    WeakRef<Canvas> canvas_;
    WeakRef<Image> background_;
    WeakRef<Image> iconImage_;
    WeakRef<Label> label_;
    std::string icon_;
    float fontSize_ = kDefaultFontSize;
    bool built_ = false;

    struct FitKey {
        std::string text;
        std::string icon;
        float fontSize = 0;
        bool bold = false;
        const TextMetrics* metrics = nullptr;
    };
    FitKey fitted_;
    bool fittedOnce_ = false;
    size_t fitCount_ = 0;
};

} // namespace rm::ui

#pragma once
// A sprite stretched over its rectangle, or with no sprite a plain (optionally rounded)
// rectangle. Sprites are named as world sprites are: "NAME" is <assets>/sprites/NAME.svg.
#include "engine/ui/Graphic.h"

#include <string>

namespace rm::ui {

class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(std::string spriteName, Color c = Color::white()) : sprite(std::move(spriteName)) {
        color = c;
    }

    std::string sprite;             // empty: a plain rectangle
    float border[4] = {0, 0, 0, 0}; // nine-slice border in the sprite's pixels: left, top, right, bottom
    bool preserveAspect = false;    // fit the sprite inside the rectangle, centred
    float fillAmount = 1;           // 0..1 of the width shown from the left, for progress bars
    float cornerRadius = 0;         // layout units, for the plain rectangle
    bool flipX = false;

    void setSprite(std::string name) { sprite = std::move(name); }
    void setBorder(float left, float top, float right, float bottom) {
        border[0] = left;
        border[1] = top;
        border[2] = right;
        border[3] = bottom;
    }

    // The rectangle actually covered, in screen pixels (bottom-left): the whole rectangle, or
    // the centred fit when the aspect is preserved and the sprite's size is known.
    Rect drawnRect(const UiGeometry& geometry) const;

    void emit(const UiGeometry& geometry, UiDrawContext& ctx) override;
};

} // namespace rm::ui

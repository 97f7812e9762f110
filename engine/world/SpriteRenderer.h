#pragma once
// A world sprite: an SVG under <assets>/sprites/, drawn centred on its object's position at
// its natural size (SVG pixels / pixelsPerUnit) unless a size is given.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace rm {

class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite) : sprite_(std::move(sprite)) {}

    // "NAME" is <assets>/sprites/NAME.svg; "NAME@variant" is a variant of the same drawing
    // (the renderer hides or shows groups), so it has NAME's size.
    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string sprite);

    Color color = Color::white(); // tint, multiplied into the drawing
    int sortingOrder = 0;         // higher draws on top
    bool flipX = false;
    float pixelsPerUnit = 100;
    std::optional<Vec2> size;     // world units; overrides the natural size

    // The drawing's size in world units, before the transform's scale; nullopt when the
    // sprite cannot be read (the library has logged why).
    std::optional<Vec2> naturalSize() const;
    // `size` when set, else the natural size, else zero.
    Vec2 localSize() const;
    // World-space axis-aligned box (lower-left x, y), with the transform's lossy scale and
    // position; a rotated sprite gets the box around its turned corners.
    Rect bounds() const;

private:
    std::string sprite_;
    // The library's answer for sprite_, asked once per name.
    mutable bool sizeKnown_ = false;
    mutable std::optional<Vec2> pixelSize_;
};

} // namespace rm

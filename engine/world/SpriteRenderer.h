#pragma once
// A world sprite: an SVG under <assets>/sprites/, drawn centred on its object's position at
// its natural size (SVG pixels / pixelsPerUnit) unless a size is given.
#include "engine/core/Math.h"
#include "engine/world/WorldIndexed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace rm {

class SpriteRenderer : public WorldIndexed<SpriteRenderer> {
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
    std::optional<Vec2> size; // world units; overrides the natural size

    // The drawing's size in world units, before the transform's scale; nullopt when the
    // sprite cannot be read (the library has logged why).
    std::optional<Vec2> naturalSize() const;
    // `size` when set, else the natural size, else zero.
    Vec2 localSize() const;

    // Where the sprite lies in the world: centre, size after the lossy scale (never
    // negative), rotation about z in degrees (counter-clockwise), and mirroring (a negative
    // scale mirrors; a negative y scale is a mirror in x turned half a turn).
    struct Placement {
        Vec2 center;
        Vec2 size;
        float rotation = 0;
        bool flipX = false;
        // The axis-aligned box around it.
        Rect bounds() const;
    };
    Placement placement() const;
    // World-space axis-aligned box (lower-left x, y), with the transform's lossy scale and
    // position; a rotated sprite gets the box around its turned corners.
    Rect bounds() const;

  private:
    std::string sprite_;
    // The library's answer for sprite_, asked once per name and library generation.
    mutable std::uint64_t sizeGeneration_ = 0;
    mutable std::optional<Vec2> pixelSize_;
};

} // namespace rm

#pragma once
// A tappable box in the object's local space. Its default size is the drawn size of the
// object's SpriteRenderer, so a building's tap area matches its picture.
#include "engine/core/Math.h"
#include "engine/world/WorldIndexed.h"

#include <optional>

namespace rm {

class BoxCollider2D : public WorldIndexed<BoxCollider2D> {
  public:
    std::optional<Vec2> size; // local units; unset: the sprite's size, or 1 x 1 without one
    Vec2 offset;              // centre of the box from the object's origin, local units

    Vec2 effectiveSize() const;
    // World-space axis-aligned box around the collider (lower-left x, y).
    Rect worldBounds() const;
    // Whether the world point lies in the box, exact under rotation and scale. A box squashed
    // to nothing (a zero scale) contains no point.
    bool overlapPoint(Vec2 world) const;
};

} // namespace rm

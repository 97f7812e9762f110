#pragma once
// The 2D point query the yard camera taps with (a ray of zero length).
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"

namespace rm {

class BoxCollider2D;

class Physics2D {
  public:
    // The enabled collider on an active object that contains the world point; of several,
    // the one whose object's SpriteRenderer has the highest sortingOrder (0 without a
    // sprite), then the one later in tree order: the one drawn on top. Null when none.
    static BoxCollider2D* overlapPoint(Scene& scene, Vec2 world);
};

} // namespace rm

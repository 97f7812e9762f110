#pragma once
// The orthographic yard camera. Its object's position is the centre of the view; the view is
// 2 x orthographicSize world units high and aspect times that wide.
#include "engine/core/Math.h"
#include "engine/world/WorldIndexed.h"

#include <optional>

namespace rm {

class Camera2D : public WorldIndexed<Camera2D> {
  public:
    float orthographicSize = 5;           // half the view height, world units
    std::optional<Color> backgroundColor; // none: the scene theme's background
    bool isMain = true;

    // Width over height of the scene's screen.
    float aspect() const;
    // World-space rectangle seen by the camera (lower-left x, y).
    Rect viewRect() const;
    // Screen points are pixels with the origin at the bottom left, y up. The world point is on
    // the z = 0 plane.
    Vec3 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec3 world) const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    // The first enabled camera marked main on an active object, in tree order; null if none.
    static Camera2D* main(Scene& scene);
};

} // namespace rm

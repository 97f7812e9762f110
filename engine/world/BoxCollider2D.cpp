#include "engine/world/BoxCollider2D.h"

#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldIndex.h"

#include <algorithm>
#include <cmath>

namespace rm {

Vec2 BoxCollider2D::effectiveSize() const {
    if (size)
        return *size;
    if (auto* sprite = getComponent<SpriteRenderer>()) {
        Vec2 s = sprite->localSize();
        if (s.x > 0 && s.y > 0)
            return s;
    }
    return {1, 1};
}

Rect BoxCollider2D::worldBounds() const {
    Vec2 half = effectiveSize() / 2;
    const Transform& t = transform();
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool first = true;
    for (Vec2 corner : {Vec2{-1, -1}, Vec2{1, -1}, Vec2{1, 1}, Vec2{-1, 1}}) {
        Vec3 local{offset.x + corner.x * half.x, offset.y + corner.y * half.y, 0};
        Vec2 w = t.transformPoint(local).xy();
        if (first) {
            x0 = x1 = w.x;
            y0 = y1 = w.y;
            first = false;
        } else {
            x0 = std::min(x0, w.x);
            x1 = std::max(x1, w.x);
            y0 = std::min(y0, w.y);
            y1 = std::max(y1, w.y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool BoxCollider2D::overlapPoint(Vec2 world) const {
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    if (scale.x == 0 || scale.y == 0)
        return false;
    Vec3 local = t.inverseTransformPoint({world.x, world.y, t.position().z});
    Vec2 half = effectiveSize() / 2;
    return std::fabs(local.x - offset.x) <= half.x && std::fabs(local.y - offset.y) <= half.y;
}

} // namespace rm

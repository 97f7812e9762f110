#include "engine/world/Camera2D.h"

#include "engine/world/WorldIndex.h"

#include <climits>

namespace rm {

float Camera2D::aspect() const {
    Vec2 screen = scene().screenSize();
    return screen.x > 0 && screen.y > 0 ? screen.x / screen.y : 1.f;
}

Rect Camera2D::viewRect() const {
    Vec2 c = transform().position().xy();
    float hh = orthographicSize, hw = orthographicSize * aspect();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

float Camera2D::unitsPerPixel() const {
    Vec2 screen = scene().screenSize();
    return screen.y > 0 ? 2 * orthographicSize / screen.y : 0.f;
}

Vec3 Camera2D::screenToWorld(Vec2 screen) const {
    Rect v = viewRect();
    float upp = unitsPerPixel();
    return {v.x + screen.x * upp, v.y + screen.y * upp, 0};
}

Vec2 Camera2D::worldToScreen(Vec3 world) const {
    Rect v = viewRect();
    float upp = unitsPerPixel();
    if (upp <= 0)
        return {};
    return {(world.x - v.x) / upp, (world.y - v.y) / upp};
}

Camera2D* Camera2D::main(Scene& scene) {
    Camera2D* best = nullptr;
    int bestOrder = INT_MAX;
    for (Camera2D* c : WorldIndex::of(scene).cameras()) {
        if (!c->isMain)
            continue;
        int order = scene.treeOrder(c->gameObject());
        if (order < bestOrder) {
            best = c;
            bestOrder = order;
        }
    }
    return best;
}

} // namespace rm

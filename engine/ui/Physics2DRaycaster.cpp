#include "engine/ui/Physics2DRaycaster.h"

#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/Physics2D.h"

namespace rm::ui {

GameObject* Physics2DRaycaster::raycast(Scene& scene, Vec2 screen) {
    Camera2D* cam = Camera2D::main(scene);
    if (!cam)
        return nullptr;
    BoxCollider2D* hit = Physics2D::overlapPoint(scene, cam->screenToWorld(screen).xy());
    return hit ? &hit->gameObject() : nullptr;
}

} // namespace rm::ui

#include "engine/render/SceneRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/world/WorldIndex.h"

namespace rm {

void SceneRenderer::collectWorld(Scene& scene, DrawList& out) {
    Camera2D* cam = Camera2D::main(scene);
    if (!cam)
        return;
    const Rect view = cam->viewRect();
    const float upp = cam->unitsPerPixel();
    if (!(upp > 0))
        return;
    const float ppu = 1.f / upp; // screen pixels per world unit
    const float top = view.y + view.h;

    for (const WorldIndex::SpriteEntry& e : WorldIndex::of(scene).spritesInDrawOrder()) {
        SpriteRenderer& s = *e.sprite;
        if (!s.isActiveAndEnabled() || s.sprite().empty())
            continue;
        SpriteRenderer::Placement p = s.placement();
        if (!(p.size.x > 0) || !(p.size.y > 0))
            continue; // unreadable sprite: already logged
        Rect b = p.bounds();
        if (b.x > view.x + view.w || b.x + b.w < view.x || b.y > top || b.y + b.h < view.y)
            continue;

        DrawCommand& cmd = out.add(DrawKind::Sprite);
        cmd.asset = &s.sprite();
        float w = p.size.x * ppu, h = p.size.y * ppu;
        float cx = (p.center.x - view.x) * ppu, cy = (top - p.center.y) * ppu;
        cmd.dst = {cx - w / 2, cy - h / 2, w, h};
        cmd.color = s.color;
        // The world turns counter-clockwise with y up; on a y-down screen that reads clockwise
        // negated.
        cmd.rotation = p.rotation == 0 ? 0.f : 360.f - p.rotation;
        cmd.flipX = p.flipX;
    }
}

} // namespace rm

#include "engine/ui/Image.h"

#include "engine/render/DrawList.h"
#include "engine/scene/GameObject.h"
#include "engine/world/SpriteLibrary.h"

#include <algorithm>

namespace rm::ui {

Rect Image::drawnRect(const UiGeometry& geometry) const {
    Rect r = geometry.screenRect();
    if (!preserveAspect || sprite.empty() || r.w <= 0 || r.h <= 0)
        return r;
    auto px = SpriteLibrary::pixelSize(sprite);
    if (!px || px->x <= 0 || px->y <= 0)
        return r;
    float k = std::min(r.w / px->x, r.h / px->y);
    float w = px->x * k, h = px->y * k;
    return {r.x + (r.w - w) / 2, r.y + (r.h - h) / 2, w, h};
}

void Image::emit(const UiGeometry& geometry, UiDrawContext& ctx) {
    Rect r = drawnRect(geometry);
    float fill = std::clamp(fillAmount, 0.f, 1.f);
    // A clear image still catches the pointer (a list's drag area), but has nothing to draw.
    if (r.w <= 0 || r.h <= 0 || fill <= 0 || drawColor().a <= 0)
        return;
    Rect tl = toTopLeft(r, ctx.screenHeight);
    DrawCommand& cmd = ctx.out.add(sprite.empty() ? DrawKind::FillRect : DrawKind::Sprite);
    cmd.color = drawColor();
    cmd.flipX = flipX;
    cmd.rotation = -gameObject().transform().localEulerAngles.z; // counter-clockwise up = clockwise on screen
    applyClip(cmd, ctx);
    if (sprite.empty()) {
        // A plain bar simply gets shorter; the rounded ends stay round.
        tl.w *= fill;
        cmd.dst = tl;
        cmd.radius = std::max(0.f, cornerRadius * std::min(std::abs(geometry.sx), std::abs(geometry.sy)));
        return;
    }
    cmd.asset = &sprite;
    cmd.dst = tl;
    std::copy(std::begin(border), std::end(border), std::begin(cmd.slice));
    if (fill < 1) {
        // A sprite keeps its drawing and is cut off at the fill line.
        Rect cut{tl.x, tl.y, tl.w * fill, tl.h};
        cmd.clip = cmd.clipped ? cmd.clip.intersect(cut) : cut;
        cmd.clipped = true;
    }
}

} // namespace rm::ui

#include "engine/ui/Graphic.h"

#include "engine/render/DrawList.h"

namespace rm::ui {

void Graphic::applyClip(DrawCommand& cmd, const UiDrawContext& ctx) {
    cmd.clipped = ctx.clipped;
    if (ctx.clipped)
        cmd.clip = ctx.clip;
}

} // namespace rm::ui

#include "engine/ui/UiRenderer.h"

#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"

namespace rm::ui {

void UiRenderer::collect(Scene& scene, DrawList& out) {
    Canvas::inDrawOrder(scene, canvases_);
    const float screenHeight = scene.screenSize().y;
    for (Canvas* canvas : canvases_) {
        tree_.build(*canvas);
        LayoutRebuilder::run(tree_);
        tree_.computeGeometry();
        UiDrawContext ctx{scene, out, screenHeight, canvas->scaleFactor(), false, {}};
        for (const auto& n : tree_.nodes()) {
            if (n.graphicsCount == 0)
                continue;
            ctx.clipped = n.clipped;
            if (n.clipped) {
                if (n.clip.w <= 0 || n.clip.h <= 0)
                    continue; // masked away entirely
                ctx.clip = toTopLeft(n.clip, screenHeight);
                // Wholly outside the mask: nothing of it can show (a row scrolled away).
                Rect in = n.geometry.screenRect().intersect(n.clip);
                if (in.w <= 0 || in.h <= 0)
                    continue;
            }
            for (unsigned k = 0; k < n.graphicsCount; ++k)
                tree_.graphic(n.graphicsBegin + k)->emit(n.geometry, ctx);
        }
    }
}

void collectDrawList(Scene& scene, DrawList& out) {
    static UiRenderer renderer;
    renderer.collect(scene, out);
}

} // namespace rm::ui

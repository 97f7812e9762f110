#include "engine/render/FrameBuilder.h"

#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/UiRenderer.h"

namespace rm {

void FrameBuilder::build(Scene& scene, DrawList& out) {
    out.clear();
    SceneRenderer::collectWorld(scene, out);
    ui::collectDrawList(scene, out);
}

} // namespace rm

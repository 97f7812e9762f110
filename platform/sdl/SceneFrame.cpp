/*
 * One call fills the draw list through FrameBuilder, a separate one picks the clear colour.
 */
#include "platform/sdl/SceneFrame.h"

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/scene/Theme.h"
#include "engine/world/Camera2D.h"

namespace rm {

void buildSceneFrame(Scene& scene, DrawList& out) {
    FrameBuilder::build(scene, out);
}

Color sceneClearColor(Scene& scene) {
    const Camera2D* camera = Camera2D::main(scene);
    // Either may be missing: the camera or its colour.
    if (camera && camera->backgroundColor)
        return *camera->backgroundColor;
    return Theme::of(scene).background;
}

} // namespace rm

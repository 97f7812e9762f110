/*
 * Gets the draw commands from FrameBuilder and the clear colour from the main camera, or a fixed
 * colour without one.
 */
#include "platform/sdl/SceneFrame.h"

#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/world/Camera2D.h"

namespace rm {

void buildSceneFrame(Scene& scene, DrawList& out) {
    FrameBuilder::build(scene, out);
}

Color sceneClearColor(Scene& scene) {
    if (Camera2D* camera = Camera2D::main(scene))
        return camera->backgroundColor;
    return Color::rgb(0x2B2F33);
}

} // namespace rm

#include "platform/sdl/SceneFrame.h"

#include "engine/render/DrawList.h"
#include "engine/world/Camera2D.h"

#if __has_include("engine/render/FrameBuilder.h")
#include "engine/render/FrameBuilder.h"
#define RM_HAVE_FRAME_BUILDER 1
#else
#include "engine/render/SceneRenderer.h"
#endif

namespace rm {

void buildSceneFrame(Scene& scene, DrawList& out) {
#ifdef RM_HAVE_FRAME_BUILDER
    FrameBuilder::build(scene, out);
#else
    SceneRenderer::collectWorld(scene, out);
#endif
}

Color sceneClearColor(Scene& scene) {
    if (Camera2D* camera = Camera2D::main(scene)) return camera->backgroundColor;
    return Color::rgb(0x2B2F33);
}

} // namespace rm

#pragma once
// What a frame of the scene looks like as draw commands: the world, then the canvases. One
// place for both platforms, so the desktop and the headless screenshots draw the same frame.
#include "engine/core/Math.h"

namespace rm {

class DrawList;
class Scene;

void buildSceneFrame(Scene& scene, DrawList& out);
// What the frame is cleared to: the main camera's background, or the scene theme's when the
// camera names none or there is no camera.
Color sceneClearColor(Scene& scene);

} // namespace rm

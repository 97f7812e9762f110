#pragma once
// One frame's drawing: the world through the main camera, then the user interface over it.
#include "engine/scene/Forward.h"

namespace rm {

class DrawList;

class FrameBuilder {
  public:
    // Clears `out` and fills it with the frame.
    static void build(Scene& scene, DrawList& out);
};

} // namespace rm

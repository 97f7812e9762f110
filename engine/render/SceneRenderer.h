#pragma once
// Turns the scene's world sprites into draw commands. The UI layer appends its canvases after
// this, so the world is always underneath.
#include "engine/scene/Forward.h"

namespace rm {

class DrawList;

class SceneRenderer {
  public:
    // Appends every active, enabled SpriteRenderer of the scene to `out` in drawing order
    // (sortingOrder, ties in tree order: depth first, sibling order), as top-left pixel
    // rectangles seen through the main camera; sprites wholly outside its view are left out.
    // Does nothing without a main camera. Sprites join the world when they wake, so nothing
    // is drawn before Scene::start.
    static void collectWorld(Scene& scene, DrawList& out);
};

} // namespace rm

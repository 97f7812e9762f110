#pragma once
// The layout pass. For each axis, width first so that wrapped text knows its width before it
// is asked for its height: the groups gather their children's sizes from the deepest up, then
// the size fitters and groups place from the top down. Scroll views clamp afterwards, so a
// list that was just refilled and scrolled to its top is at its top.
#include "engine/scene/Forward.h"
#include "engine/ui/LayoutElementInterface.h"

namespace rm::ui {

class RectTransform;
class UiTree;

class LayoutRebuilder {
  public:
    // What the components on the rectangle's object say for one axis (see ILayoutElement).
    static float minSize(const RectTransform& rect, int axis, const LayoutQuery& q);
    static float preferredSize(const RectTransform& rect, int axis, const LayoutQuery& q); // never below min
    static float flexibleSize(const RectTransform& rect, int axis, const LayoutQuery& q);

    // The pass over one flattened canvas; the renderer and the event system run it.
    static void run(UiTree& tree);
    // Lays out the canvas holding `object` now ("force a layout pass" before reading sizes
    // or scrolling a list that was just filled).
    static void forceRebuild(GameObject& object);
    // Every canvas of the scene.
    static void forceRebuildAll(Scene& scene);
};

} // namespace rm::ui

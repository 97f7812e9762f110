#pragma once
// Turns the canvases into draw commands: every active root canvas in sortOrder, each tree in
// sibling order (later on top), Images and Labels with the clip rectangles of the masks above
// them (scroll viewports), in top-left pixel coordinates. The layout pass runs first.
#include "engine/scene/Forward.h"
#include "engine/ui/UiTree.h"

#include <vector>

namespace rm {
class DrawList;
}

namespace rm::ui {

class Canvas;

class UiRenderer {
  public:
    // Appends the user interface to `out`.
    void collect(Scene& scene, DrawList& out);

  private:
    std::vector<Canvas*> canvases_;
    UiTree tree_;
};

// The same through a renderer kept for the process (its buffers are reused frame to frame).
void collectDrawList(Scene& scene, DrawList& out);

} // namespace rm::ui

#pragma once
// One canvas flattened for a frame's walk: every active object below it in drawing order
// (depth first, sibling order, so later entries are drawn over earlier ones), with the
// toolkit components each carries and, after computeGeometry(), where it is and what clips it.
// Layout, drawing and hit testing all walk this list, so each object's components are looked
// at once per walk.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"
#include "engine/ui/UiGeometry.h"

#include <vector>

namespace rm::ui {

class Canvas;
class RectTransform;
class Graphic;
class LayoutGroup;
class ContentSizeFitter;
class ScrollRect;

class UiTree {
  public:
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr; // null: the node takes its parent's rectangle
        int parent = -1;
        unsigned graphicsBegin = 0, graphicsCount = 0;
        bool mask = false;
        LayoutGroup* group = nullptr;
        ContentSizeFitter* fitter = nullptr;
        ScrollRect* scroll = nullptr;
        // After computeGeometry():
        UiGeometry geometry;
        bool clipped = false;
        Rect clip; // screen pixels, bottom-left origin: what the masks above leave visible
    };

    void build(Canvas& canvas);
    void computeGeometry();

    Canvas* canvas() const { return canvas_; }
    const std::vector<Node>& nodes() const { return nodes_; }
    std::vector<Node>& nodes() { return nodes_; }
    Graphic* graphic(unsigned i) const { return graphics_[i]; }
    bool hasLayout() const { return hasLayout_; }

  private:
    Canvas* canvas_ = nullptr;
    std::vector<Node> nodes_;
    std::vector<Graphic*> graphics_;
    std::vector<std::pair<GameObject*, int>> stack_;
    bool hasLayout_ = false;
};

} // namespace rm::ui

#include "engine/ui/Canvas.h"

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera2D.h"

#include <algorithm>
#include <cmath>

namespace rm::ui {
namespace {

// The scene's live canvases, so that each frame's walks need not search the whole tree.
class CanvasIndex : public SceneExtension {
  public:
    explicit CanvasIndex(Scene&) {}
    std::vector<Canvas*> canvases;
};

} // namespace

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace)
        return 1;
    Vec2 screen = gameObject().scene().screenSize();
    if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
        return 1;
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lerp(lw, lh, std::clamp(matchWidthOrHeight, 0.f, 1.f)));
}

Vec2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        auto* rt = getComponent<RectTransform>();
        return rt ? rt->sizeDelta : Vec2{100, 100};
    }
    Vec2 screen = gameObject().scene().screenSize();
    float k = scaleFactor();
    return {screen.x / k, screen.y / k};
}

UiGeometry Canvas::rootGeometry() const {
    UiGeometry g;
    if (renderMode == RenderMode::WorldSpace) {
        Vec2 s = size();
        g.local = {0, 0, s.x, s.y};
        Camera2D* cam = Camera2D::main(gameObject().scene());
        float upp = cam ? cam->unitsPerPixel() : 0;
        if (upp <= 0 || layoutUnitsPerWorldUnit <= 0) {
            g.sx = g.sy = 0; // no camera, nothing to see it through: nothing is drawn or hit
            return g;
        }
        auto* rt = getComponent<RectTransform>();
        Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
        Vec3 scale = transform().lossyScale();
        float k = 1 / (layoutUnitsPerWorldUnit * upp);
        Vec2 at = cam->worldToScreen(transform().position());
        g.sx = k * scale.x;
        g.sy = k * scale.y;
        g.tx = at.x - g.sx * s.x * pivot.x;
        g.ty = at.y - g.sy * s.y * pivot.y;
        return g;
    }
    float k = scaleFactor();
    Vec2 s = size();
    g.local = {0, 0, s.x, s.y};
    g.sx = g.sy = k;
    return g;
}

bool Canvas::isRootCanvas() const {
    for (const GameObject* o = gameObject().parent(); o; o = o->parent())
        if (o->getComponent<Canvas>())
            return false;
    return true;
}

Canvas* Canvas::rootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (const GameObject* o = &object; o; o = o->parent())
        if (Canvas* c = o->getComponent<Canvas>())
            found = c;
    return found;
}

std::vector<Canvas*> Canvas::all(Scene& scene) {
    std::vector<Canvas*> out = scene.extension<CanvasIndex>().canvases;
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) {
        return scene.treeOrder(a->gameObject()) < scene.treeOrder(b->gameObject());
    });
    return out;
}

Canvas* Canvas::find(Scene& scene, std::string_view name) {
    for (Canvas* c : all(scene))
        if (c->gameObject().name() == name)
            return c;
    return nullptr;
}

void Canvas::inDrawOrder(Scene& scene, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : scene.extension<CanvasIndex>().canvases)
        if (c->isRootCanvas())
            out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [&](Canvas* a, Canvas* b) {
        if (a->sortOrder != b->sortOrder)
            return a->sortOrder < b->sortOrder;
        return scene.treeOrder(a->gameObject()) < scene.treeOrder(b->gameObject());
    });
}

void Canvas::Awake() {
    // Everything under a canvas is placed by rectangles; the canvas's own is the screen.
    if (!getComponent<RectTransform>())
        gameObject().addComponent<RectTransform>();
}

void Canvas::OnEnable() {
    if (registered_)
        return;
    scene().extension<CanvasIndex>().canvases.push_back(this);
    registered_ = true;
}

void Canvas::OnDisable() {
    if (!registered_)
        return;
    std::erase(scene().extension<CanvasIndex>().canvases, this);
    registered_ = false;
}

Canvas::~Canvas() {
    // Destroyed without OnDisable (the scene tearing down): leave the index all the same.
    if (registered_)
        std::erase(scene().extension<CanvasIndex>().canvases, this);
}

} // namespace rm::ui

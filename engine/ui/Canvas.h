#pragma once
// A user-interface root, drawn over the world. Its layout space is the reference resolution
// scaled to the screen the way a canvas scaler matching width and height halfway does (a
// blend in log space), so the interface grows with the window and with HiDPI pixels alike.
// The game finds canvases by their object's name ("CanvasUI"). Canvases draw in sortOrder,
// ties in tree order, later on top; a Canvas below another canvas is laid out as an ordinary
// node of its parent canvas.
//
// A world-space canvas (a timer over a building, a buy button on a plot) instead sits in the
// yard: its rectangle is its RectTransform's sizeDelta, pivot on the object's world position,
// layoutUnitsPerWorldUnit layout units to a world unit, seen through the main camera. It is
// drawn over the world sprites in the same sortOrder as the other canvases, and its text is
// laid out at its own size so that zooming the camera does not lay it out again.
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiGeometry.h"

#include <string_view>
#include <vector>

namespace rm::ui {

class Canvas : public UiBehaviour {
  public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    float layoutUnitsPerWorldUnit = 100; // world space: as sprite pixels
    int sortOrder = 0;
    Vec2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0.5f; // 0 matches the width, 1 the height

    // Screen pixels per layout unit, for overlay canvases; 1 in world space (text is laid out
    // at its own size there).
    float scaleFactor() const;
    // The canvas's size in layout units.
    Vec2 size() const;
    // The root of every placement under this canvas: the whole screen in layout units.
    UiGeometry rootGeometry() const;
    // True when no ancestor carries a canvas.
    bool isRootCanvas() const;
    // The root canvas above (or on) an object, or null.
    static Canvas* rootOf(const GameObject& object);

    // Every live canvas of the scene (enabled, on an active object), root or not, in tree order.
    static std::vector<Canvas*> all(Scene& scene);
    // The first of all() whose object has this exact name, or null.
    static Canvas* find(Scene& scene, std::string_view name);
    // The root canvases in drawing order (sortOrder, then tree order), into `out`.
    static void inDrawOrder(Scene& scene, std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;

  private:
    bool registered_ = false;
};

} // namespace rm::ui

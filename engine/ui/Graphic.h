#pragma once
// Something a canvas draws: an Image or a Label. A graphic is also what the pointer hits:
// with raycastTarget set, a press inside its rectangle lands on its object (and bubbles up
// to the nearest handler among the parents).
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiGeometry.h"

namespace rm {
class DrawList;
struct DrawCommand;
} // namespace rm

namespace rm::ui {

// What a graphic needs to emit its draw commands.
struct UiDrawContext {
    Scene& scene;
    DrawList& out;
    float screenHeight = 0;
    float canvasScale = 1; // screen pixels per layout unit of the canvas itself
    bool clipped = false;
    Rect clip; // top-left pixel coordinates, only when clipped
};

class Graphic : public UiBehaviour {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    UiRole uiRole() const override { return UiRole::Graphic; }

    // The colour a selectable's transition multiplies in, kept apart from `color` so that
    // game code and the transition never overwrite each other.
    Color tint() const { return tint_; }
    void setTint(Color c) { tint_ = c; }
    Color drawColor() const { return color * tint_; }

    virtual void emit(const UiGeometry& geometry, UiDrawContext& ctx) = 0;
    // Whether a screen point (bottom-left pixels) hits this graphic.
    virtual bool hitTest(Vec2 screen, const UiGeometry& geometry) const {
        return geometry.screenRect().contains(screen);
    }

  protected:
    // Fills the clip fields of a command from the context.
    static void applyClip(DrawCommand& cmd, const UiDrawContext& ctx);

  private:
    Color tint_ = Color::white();
};

} // namespace rm::ui

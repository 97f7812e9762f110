#pragma once
// The base of every world object the player taps: buildings, parking spots, ramps, trucks. A
// tap reaches OnClick through the touch camera's point query or through the interface's click
// path; the touch that lands on the object flashes its sprite's tint, and a drag puts the
// colour back at once.
//
// Derived objects hook their set-up into InitAwake (at creation) and InitStart (when they
// start, once the camera and the sprite are known); Awake and Start themselves stay the base's.
#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace rm {
class SpriteRenderer;
}

namespace rm::ui {

class CameraController;

class BaseController : public Component, public IPointerClickHandler {
  public:
    static constexpr float kTintHoldSeconds = 0.1f;
    static constexpr float kTintFadeSeconds = 0.15f;

    Color tintColor = Color::black(); // the flash colour

    CameraController* cameraController() const { return cameraController_.get(); }
    SpriteRenderer* spriteRenderer() const { return spriteRenderer_.get(); }
    Color originalColor() const { return originalColor_; }

    virtual void InitStart() {}
    virtual void InitAwake() {}
    // The object's answer to a tap; opens its popup in the derived objects.
    virtual void OnClick() {}
    // Raised by every tap of the player's that reaches the object, just before its OnClick,
    // for what answers any tap alike (the building's name over it). A call of OnClick from
    // the game itself is no tap and raises nothing.
    Event<> Tapped;
    // A tap of the player's: Tapped, then OnClick. The camera's tap path and the interface's
    // click path both come here.
    void Tap();

    // The flash: the tint at once, held 0.1 s, then blended back to the original colour over
    // 0.15 s. A flash still running is replaced.
    void TintColor();
    void ResetColor();
    bool tinting() const;

    void OnPointerClick(PointerEventData& e) override;

    void Awake() final;
    void Start() final;

  private:
    Routine tintRoutine();

    WeakRef<CameraController> cameraController_;
    WeakRef<SpriteRenderer> spriteRenderer_;
    Color originalColor_ = Color::white();
    RoutineId tint_ = 0;
};

} // namespace rm::ui

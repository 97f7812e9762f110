#include "ui/world/BaseController.h"

#include "core/Utils.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/camera/CameraController.h"

#include <algorithm>

namespace rm::ui {

void BaseController::Awake() {
    InitAwake();
}

void BaseController::Start() {
    if (Camera2D* main = Camera2D::main(scene()))
        cameraController_ = main->gameObject().getComponentInParent<CameraController>();
    spriteRenderer_ = getComponent<SpriteRenderer>();
    if (SpriteRenderer* s = spriteRenderer_.get())
        originalColor_ = s->color;
    InitStart();
}

void BaseController::TintColor() {
    Utils::DebugMessage("Tinting " + gameObject().name());
    if (!spriteRenderer_)
        return;
    stopRoutine(tint_);
    tint_ = startRoutine(tintRoutine());
}

void BaseController::ResetColor() {
    Utils::DebugMessage("Resetting color on " + gameObject().name());
    SpriteRenderer* s = spriteRenderer_.get();
    if (!s)
        return;
    stopRoutine(tint_);
    tint_ = 0;
    s->color = originalColor_;
}

bool BaseController::tinting() const {
    return tint_ != 0 && scene().routines().running(tint_);
}

Routine BaseController::tintRoutine() {
    if (SpriteRenderer* s = spriteRenderer_.get())
        s->color = tintColor;
    co_await WaitSeconds{kTintHoldSeconds};
    float elapsed = 0;
    while (elapsed < kTintFadeSeconds) {
        SpriteRenderer* s = spriteRenderer_.get();
        if (!s)
            co_return;
        s->color = Color::lerp(tintColor, originalColor_, elapsed / kTintFadeSeconds);
        elapsed += scene().clock().deltaTime();
        co_await NextFrame{};
    }
    if (SpriteRenderer* s = spriteRenderer_.get())
        s->color = originalColor_;
    tint_ = 0;
}

void BaseController::OnPointerClick(PointerEventData& e) {
    // A touch also reaches the camera, which handles its tap itself; taking it here as well
    // would answer one tap twice.
    if (CameraController* cc = cameraController_.get(); cc && cc->IsDragging())
        return;
    const GameObject* under = e.pointerEnter ? e.pointerEnter : &gameObject();
    Utils::DebugMessage("Clicked: " + under->name());
    Tap();
}

void BaseController::Tap() {
    const WeakRef<BaseController> self(this);
    Tapped.invoke();
    // A listener may have taken the object away.
    if (self)
        OnClick();
}

} // namespace rm::ui

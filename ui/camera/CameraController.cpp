/*
 * Turns touches, the mouse wheel and the keyboard into panning and zooming of an orthographic
 * camera kept inside the map sprite. Awake finds the camera and the map's edges, Start launches
 * the opening tweens, and each Update reads input before easing the camera. Input either places
 * the camera at once and sets target_position to the same spot, or sets target_position alone and
 * leaves the spring in Update to travel there. Code that moves the camera must therefore set
 * target_position too, or the spring pulls it back. The allowed area depends on the current size,
 * so the position is clamped again after a zoom.
 */
#include "ui/camera/CameraController.h"

#include "core/PlayerData.h"
#include "core/Utils.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "ui/popups/PopupsManager.h"
#include "ui/world/BaseController.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <string>

namespace rm::ui {

namespace {

std::string text(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

// Each clamp gives the lower edge for a value below it, else the upper edge for a value above
// it, else the value: with the lower edge above the upper one (a map narrower than the view)
// every value at or above the lower edge lands on the upper edge. std::clamp may not be asked
// that.
float clampEdges(float v, float lo, float hi) {
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

// A critically damped spring towards `target` that never overshoots it (smoothing time in
// seconds, no speed limit); `velocity` carries the spring's state from frame to frame.
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt) {
    // With no time passed the velocity is kept as it is, so the motion picks up again at the same
    // speed.
    if (dt <= 0)
        return current;
    // With smoothTime 0.3 and dt 0.02, omega is about 6.67, x 0.133 and decay 0.875. From rest one
    // unit away, change plus temp is 1.133, so 0.992 of the distance is left after the first
    // frame: the motion starts gently.
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vec3 change = current - target;
    const Vec3 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * decay;
    Vec3 out = target + (change + temp) * decay;
    const Vec3 toTarget = target - current, past = out - target;
    // A positive dot product means the result lies beyond the target in the direction of travel.
    // It is put on the target and the velocity cleared, or the next frame would carry it further
    // past.
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0) {
        out = target;
        velocity = Vec3();
    }
    return out;
}

} // namespace

void CameraController::Awake() {
    if (!cam)
        cam = gameObject().getComponentInChildren<Camera2D>(true);
    if (!cam)
        log::warn("CameraController on {}: no camera on the object or below it", gameObject().name());

    // The sprite's position is taken as the map's centre and its bounds give only the size. The
    // edges are worked out once, so moving or resizing the map later does not change them.
    if (mapRenderer) {
        const Vec3 p = mapRenderer->transform().position();
        const Rect b = mapRenderer->bounds();
        const float ex = b.w / 2, ey = b.h / 2;
        mapMinX = p.x - ex;
        mapMaxX = p.x + ex;
        mapMinY = p.y - ey;
        mapMaxY = p.y + ey;
    } else {
        // Nothing to keep the view inside: leave it free rather than pinning it to the origin.
        log::warn("CameraController on {}: no map sprite, so the camera is not bounded", gameObject().name());
        const float inf = std::numeric_limits<float>::infinity();
        mapMinX = mapMinY = -inf;
        mapMaxX = mapMaxY = inf;
    }
}

void CameraController::Start() {
    if (cam)
        startOpeningMove();
}

// The camera's centre must stay half a view away from each edge: orthographicSize vertically, that
// times the aspect horizontally. With edges at -10 and 10, size 4 and aspect 0.5, x may run from
// -8 to 8. Infinite edges leave the value alone, and z passes through untouched.
Vec3 CameraController::ClampCamera(Vec3 targetPosition) const {
    if (!cam)
        return targetPosition;
    const float s = cam->orthographicSize, a = cam->aspect();
    return {clampEdges(targetPosition.x, mapMinX + s * a, mapMaxX - s * a),
            clampEdges(targetPosition.y, mapMinY + s, mapMaxY - s), targetPosition.z};
}

// The opening tweens are registered under this game object, which is the key used to end them here
// and to count them in startPendingGlide.
void CameraController::StopAllTweens() {
    scene().tweens().killAll(&gameObject());
}

// Only records the request, replacing one still waiting; startPendingGlide turns it into a target
// during Update.
void CameraController::GlideTo(Vec2 world, Vec2 viewport) {
    glide_ = {true, world, viewport};
}

void CameraController::startPendingGlide() {
    // The opening move sets the target every frame it runs; the glide starts from where it ends.
    if (!glide_.pending || scene().tweens().count(&gameObject()) > 0)
        return;
    glide_.pending = false;
    const float s = cam->orthographicSize, a = cam->aspect();
    // The view is 2s high and 2sa wide around the camera: the point sits at `viewport` of it
    // when the camera is that far the other way from the point.
    const Vec2 offset{(glide_.viewport.x - 0.5f) * 2 * s * a, (glide_.viewport.y - 0.5f) * 2 * s};
    const Vec3 here = transform().position();
    // At size 4 and viewport height 0.75 the offset is 0.25 * 8 = 2, so the camera aims 2 units
    // below the point. Clamping the target keeps the spring from straining towards a place the
    // view may not reach.
    target_position = ClampCamera({glide_.world.x - offset.x, glide_.world.y - offset.y, here.z});
}

void CameraController::placeAt(Vec3 position) {
    transform().setPosition(position);
}

// Without a popups manager no popup counts as shown, so the camera still answers input.
bool CameraController::popupShown() const {
    const PopupsManager* popups = PopupsManager::instance();
    return popups && popups->IsAnyPopupActive();
}

bool CameraController::overUI(int fingerId) const {
    const EventSystem* events = EventSystem::of(scene());
    return events && events->isPointerOverUI(fingerId);
}

void CameraController::readout(const char* what) const {
    if (debugText)
        debugText->setText(fmt::format("{}: {}", what, text(target_position)));
}

// Input goes first so that the spring works with this frame's target. During a drag the finger
// places the camera directly, so the glide and the spring are both left out.
void CameraController::Update() {
    if (!cam)
        return;
    handleTouches();
    wheelZoom();
    keyboardPanAndZoom();
    if (isDragging_)
        return;
    startPendingGlide();

    const Vec3 before = transform().position();
    const Vec3 next = smoothDamp(before, target_position, velocity, kSmoothTime, scene().clock().deltaTime());
    // The spring's result is clamped as well as its target, because its leftover velocity or a
    // changed size could otherwise put the view over an edge.
    placeAt(ClampCamera(next));
    if (debugText)
        debugText->setText(fmt::format("Position: {}\nTarget: {}\nVelocity: {}\nPrevious Position: {}",
                                       text(transform().position()), text(target_position), text(velocity),
                                       text(before)));
}

void CameraController::handleTouches() {
    const Input& in = scene().input();
    if (in.touchCount() == 0) {
        isDragging_ = false;
        return;
    }
    // This comes before the popup test, so a touch ends the opening move even while a popup keeps
    // the camera from following the finger.
    StopAllTweens();
    if (popupShown())
        return;

    // Only exactly two fingers pinch; with three or more, the first finger is handled as a single
    // touch.
    if (in.touchCount() == 2) {
        pinch();
        return;
    }
    const Touch& t = in.getTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        touchBegan(t.position);
        break;
    case TouchPhase::Moved:
        if (moveAllowed)
            touchMoved(t.position);
        break;
    case TouchPhase::Ended:
        if (moveAllowed)
            touchEnded(t.position);
        break;
    case TouchPhase::Stationary:
    case TouchPhase::Canceled:
        break;
    }
}

// Changes the size by how far the fingers moved apart since their last positions: from 200 to 300
// pixels apart takes 100 * 0.01 = 1 off the size, which zooms in. The limits are zoomMin and
// zoomMax, not the ZoomMinBound and ZoomMaxBound that zoomBy uses.
void CameraController::pinch() {
    const Input& in = scene().input();
    const Touch& a = in.getTouch(0);
    const Touch& b = in.getTouch(1);
    if (overUI(a.fingerId) || overUI(b.fingerId))
        return;
    const float now = (a.position - b.position).length();
    const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).length();
    cam->orthographicSize =
        std::clamp(cam->orthographicSize - kPinchSpeed * (now - before), zoomMin, std::max(zoomMin, zoomMax));
    // A larger view needs more room from the edges, so the old position may no longer be allowed.
    placeAt(ClampCamera(transform().position()));
    target_position = transform().position();
}

// Starts a possible drag or tap and halts any glide by aiming the spring at the present position.
// touchPos keeps the world point for panning, while hit_position keeps the screen point, since the
// tap threshold is in pixels.
void CameraController::touchBegan(Vec2 screen) {
    moveAllowed = true;
    glide_.pending = false;
    const Vec3 world = cam->screenToWorld(screen);
    if (BoxCollider2D* hit = Physics2D::overlapPoint(scene(), world.xy())) {
        Utils::DebugMessage("Raycast hit: " + hit->gameObject().name());
        if (auto* building = hit->getComponent<BaseController>()) {
            touchedBuilding_ = building;
            building->TintColor();
            Utils::DebugMessage("TINTING");
        }
    } else {
        Utils::DebugMessage("Raycast did not hit any buildings");
    }
    touchPos = world;
    hit_position = Vec3(screen);
    isDragging_ = true;
    target_position = transform().position();
    lastDragTime = float(scene().clock().time());
    wasDragging = false;
    dragDelta = Vec3();
    readout("Touch Began");
}

void CameraController::touchMoved(Vec2 screen) {
    const Vec3 world = cam->screenToWorld(screen);
    lastTouchPos = world;
    // If the touched point was at x 2 and the finger is now over x 3, the camera moves by -1,
    // which brings x 2 back under the finger. That is why touchPos stays fixed for the whole drag.
    target_position = ClampCamera(transform().position() + touchPos - world);
    placeAt(target_position);
    const float now = float(scene().clock().time());
    // Two readings in one instant have no speed to tell; keep the last one.
    if (now > lastDragTime)
        dragDelta = (lastTouchPos - touchPos) / (now - lastDragTime);
    lastDragTime = now;
    wasDragging = true;
    // The tint goes at the first movement, though the touch can still end as a tap.
    forgetTouchedBuilding();
    readout("Touch Moved");
}

void CameraController::touchEnded(Vec2 screen) {
    isDragging_ = false;
    // Compares where the touch began and ended, not the path between, so a finger that wanders and
    // comes back still taps. The tap looks up the object afresh rather than using
    // touchedBuilding_.
    if ((Vec3(screen) - hit_position).length() < dragThreshold)
        HandleClick(screen);
    else
        AddDampingToTarget();
    forgetTouchedBuilding();
    readout("Touch Ended");
}

// Carries the camera on after a release, against the finger's direction. A last drag speed of 10
// units a second moves the target 10 * 0.1 = 1 unit, and the spring covers that distance.
void CameraController::AddDampingToTarget() {
    if (dragDelta == Vec3() || !wasDragging)
        return;
    target_position = ClampCamera(transform().position() - dragDelta * kInertia);
    wasDragging = false;
}

// The reference is null when the touch began on no building, and then there is no colour to reset.
void CameraController::forgetTouchedBuilding() {
    if (BaseController* b = touchedBuilding_.get())
        b->ResetColor();
    touchedBuilding_.reset();
}

void CameraController::HandleClick(Vec2 inputPosition) {
    if (!cam)
        return;
    const Vec3 world = cam->screenToWorld(inputPosition);
    BoxCollider2D* hit = Physics2D::overlapPoint(scene(), world.xy());
    if (!hit)
        return;
    if (auto* target = hit->getComponent<BaseController>())
        target->Tap();
}

void CameraController::wheelZoom() {
    const Input& in = scene().input();
    const float wheel = in.mouseScrollDelta().y;
    if (wheel == 0 || in.touchCount() > 0)
        return;
    // The wheel over the interface scrolls what is under it, and a popup blocks the camera.
    if (popupShown() || overUI(PointerEventData::kMouse))
        return;
    zoomBy(wheel * kScrollAxisPerNotch);
}

// A positive axis zooms in: one notch of 25 takes 25 * 0.02 = 0.5 off the size. The tweens must
// end first, or the opening zoom would write its own size over this one.
void CameraController::zoomBy(float axis) {
    StopAllTweens();
    glide_.pending = false;
    cam->orthographicSize = std::clamp(cam->orthographicSize - TouchZoomSpeed * axis, ZoomMinBound,
                                       std::max(ZoomMinBound, ZoomMaxBound));
    placeAt(ClampCamera(transform().position()));
    target_position = transform().position();
}

void CameraController::keyboardPanAndZoom() {
    const Input& in = scene().input();
    if (in.touchCount() > 0 || popupShown())
        return;
    Vec3 dir;
    if (in.getKey(Key::W) || in.getKey(Key::Up))
        dir.y += 1;
    if (in.getKey(Key::S) || in.getKey(Key::Down))
        dir.y -= 1;
    if (in.getKey(Key::A) || in.getKey(Key::Left))
        dir.x -= 1;
    if (in.getKey(Key::D) || in.getKey(Key::Right))
        dir.x += 1;
    // Both keys of a pair cancel out rather than one winning.
    if (dir.x != 0 || dir.y != 0) {
        StopAllTweens();
        glide_.pending = false;
        // Twice the size is the view's height, so at size 4 the pan covers 0.75 * 8 = 6 units a
        // second and at size 12 it covers 18.
        const float step = kKeyPanViewsPerSecond * 2 * cam->orthographicSize * scene().clock().deltaTime();
        placeAt(ClampCamera(transform().position() + dir * step));
        target_position = transform().position();
        // Speed left over from an earlier glide would otherwise push the camera on from its new
        // place.
        velocity = Vec3();
    }
    if (in.getKeyDown(Key::Plus))
        zoomBy(kScrollAxisPerNotch);
    if (in.getKeyDown(Key::Minus))
        zoomBy(-kScrollAxisPerNotch);
}

// Runs the zoom and the moves as separate tweens of equal length. Their callbacks hold a weak
// reference, as a tween may outlast the controller, and keep target_position on the camera so that
// the spring does not pull against them.
void CameraController::startOpeningMove() {
    target_position = transform().position();
    TweenManager& tweens = scene().tweens();
    GameObject* self = &gameObject();
    WeakRef<CameraController> weak(this);

    tweens
        .value(self, cam->orthographicSize, kOpeningSize, kOpeningSeconds,
               [weak](float size) {
                   CameraController* c = weak.get();
                   if (!c || !c->cam)
                       return;
                   c->cam->orthographicSize =
                       std::clamp(size, c->ZoomMinBound, std::max(c->ZoomMinBound, c->ZoomMaxBound));
                   c->target_position = c->transform().position();
               })
        .onComplete([weak] {
            CameraController* c = weak.get();
            if (!c)
                return;
            c->placeAt(c->ClampCamera(c->transform().position()));
            c->target_position = c->transform().position();
        });

    const PlayerData* player = PlayerData::instance();
    const bool parking = player && player->GetTutorialStep() == kParkingTutorialStep;
    // Each tween writes one coordinate and reads the other afresh, so the x and y moves can run
    // side by side. The value comes from the tween and not from the clamped position, so a move
    // held at an edge catches up as the view shrinks.
    auto axisTween = [&](int axis, float to) {
        const Vec3 p = transform().position();
        const float from = axis == 0 ? p.x : p.y;
        tweens
            .value(self, from, to, kOpeningSeconds,
                   [weak, axis](float v) {
                       CameraController* c = weak.get();
                       if (!c)
                           return;
                       Vec3 q = c->transform().position();
                       (axis == 0 ? q.x : q.y) = v;
                       c->placeAt(c->ClampCamera(q));
                       c->target_position = c->transform().position();
                   })
            .onComplete([weak] {
                if (CameraController* c = weak.get())
                    c->target_position = c->transform().position();
            });
    };
    if (parking) {
        axisTween(0, kParkingArea.x);
        axisTween(1, kParkingArea.y);
    } else {
        // Only x is moved here; y stays where the camera was placed.
        axisTween(0, kYardCentreX);
    }
}

} // namespace rm::ui

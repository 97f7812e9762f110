#include "game/placeholder/PlaceholderCamera.h"

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/SpriteRenderer.h"
#include "game/placeholder/Tappable.h"

#include <algorithm>
#include <cmath>

namespace rm::game {

bool PlaceholderCamera::overUI(int pointerId) {
    ui::EventSystem* events = ui::EventSystem::of(scene());
    return events && events->isPointerOverUI(pointerId);
}

void PlaceholderCamera::Awake() {
    cam_ = getComponent<Camera2D>();
}

void PlaceholderCamera::Update() {
    if (!cam_)
        return;
    handleTouch();
    handleWheelAndKeys();
    clampToMap();
}

void PlaceholderCamera::handleTouch() {
    Input& in = scene().input();
    if (in.touchCount() == 0) {
        touching_ = false;
        return;
    }
    const Touch& t = in.getTouch(0);
    switch (t.phase) {
    case TouchPhase::Began:
        touching_ = true;
        dragging_ = false;
        touchStart_ = t.position;
        grabWorld_ = cam_->screenToWorld(t.position);
        ignoreTouch_ = overUI(t.fingerId);
        break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!touching_ || ignoreTouch_)
            break;
        if (!dragging_ && (t.position - touchStart_).length() > dragThreshold)
            dragging_ = true;
        if (dragging_) {
            // Keep the grabbed world point under the finger.
            Vec3 under = cam_->screenToWorld(t.position);
            cam_->transform().translate(grabWorld_ - under);
        }
        break;
    case TouchPhase::Ended:
        if (touching_ && !ignoreTouch_ && !dragging_ && (t.position - touchStart_).length() <= dragThreshold)
            tapAt(t.position);
        touching_ = false;
        break;
    case TouchPhase::Canceled:
        touching_ = false;
        break;
    }
}

void PlaceholderCamera::handleWheelAndKeys() {
    Input& in = scene().input();
    const float dt = scene().clock().deltaTime();
    float zoom = 0;
    const Vec2 wheel = in.mouseScrollDelta();
    if (wheel.y != 0 && !overUI(ui::PointerEventData::kMouse))
        zoom -= wheel.y;
    if (in.getKey(Key::Plus))
        zoom += 4 * dt;
    if (in.getKey(Key::Minus))
        zoom -= 4 * dt;
    if (zoom != 0)
        cam_->orthographicSize = std::clamp(cam_->orthographicSize * std::pow(0.9f, zoom), zoomMin, zoomMax);

    Vec3 pan;
    if (in.getKey(Key::Left) || in.getKey(Key::A))
        pan.x -= 1;
    if (in.getKey(Key::Right) || in.getKey(Key::D))
        pan.x += 1;
    if (in.getKey(Key::Up) || in.getKey(Key::W))
        pan.y += 1;
    if (in.getKey(Key::Down) || in.getKey(Key::S))
        pan.y -= 1;
    if (pan.x != 0 || pan.y != 0)
        cam_->transform().translate(pan.normalized() * (keyPanSpeed * dt * cam_->orthographicSize / 5));
}

void PlaceholderCamera::tapAt(Vec2 screen) {
    Vec3 world = cam_->screenToWorld(screen);
    BoxCollider2D* hit = Physics2D::overlapPoint(scene(), world.xy());
    if (!hit)
        return;
    if (auto* target = hit->getComponent<Tappable>())
        target->OnClick();
}

void PlaceholderCamera::clampToMap() {
    SpriteRenderer* map = map_.get();
    if (!map || !cam_)
        return;
    const Rect m = map->bounds();
    if (m.w <= 0 || m.h <= 0)
        return;
    // Never show more than the map: the view's height and width both fit inside it.
    const float aspect = cam_->aspect();
    const float fit = std::min(m.h / 2, m.w / (2 * aspect));
    cam_->orthographicSize = std::min(cam_->orthographicSize, fit);

    const float hh = cam_->orthographicSize, hw = hh * aspect;
    Vec3 p = cam_->transform().position();
    p.x = std::clamp(p.x, m.x + hw, m.x + m.w - hw);
    p.y = std::clamp(p.y, m.y + hh, m.y + m.h - hh);
    cam_->transform().setPosition(p);
}

} // namespace rm::game

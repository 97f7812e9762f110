/*
 * Drives a camera rig: this object moves and turns, while a camera among its children holds the
 * offset, the downward look and the zoom. Awake sets up the camera and picks a zoom strategy,
 * OnEnable connects the keyboard and mouse events, and LateUpdate applies frameMove, frameRotate
 * and frameZoom scaled by the frame time, then zeroes them so that no input is applied twice.
 */
#include "ui/camera/CameraManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "engine/world/Camera2D.h"
#include "ui/camera/OrthographicZoomStrategy.h"
#include "ui/camera/PerspectiveZoomStrategy.h"
#include "ui/input/KeyboardInputManager.h"
#include "ui/input/MouseInputManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace rm::ui {

namespace {
constexpr float kRadToDeg = 180.f / std::numbers::pi_v<float>;
}

// The input events are class-wide: a rig that goes without being disabled first must still
// leave them, or they would call into freed memory.
void CameraManager::Awake() {
    for (GameObject* child : gameObject().children())
        if ((cam_ = child->getComponentInChildren<Camera2D>(true)))
            break;
    if (!cam_) {
        log::warn("CameraManager on {}: no camera among its children; the rig does nothing",
                  gameObject().name());
        return;
    }
    // The camera must be in place before lookAt below, which works out its angles from this
    // position.
    cam_->transform().localPosition = Vec3(0, std::abs(cameraOffset.y), -10);
    if (orthographic)
        zoomStrategy_ = std::make_unique<OrthographicZoomStrategy>(*cam_, startingZoom);
    else
        zoomStrategy_ = std::make_unique<PerspectiveZoomStrategy>(
            *cam_, Vec3(cameraOffset.x, cameraOffset.y, 0), startingZoom);
    lookAt(transform().position() + Vec3(0, lookAtOffset, 0));
}

void CameraManager::lookAt(Vec3 target) {
    Transform& t = cam_->transform();
    const Vec3 d = target - t.position();
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // A target at the camera's own position gives no direction, so the angles stay as they are.
    if (flat == 0 && d.y == 0)
        return;
    // Turned about y towards the target, then pitched down by a positive x angle.
    const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    // A target 10 below and 10 ahead gives atan2(10, 10), a pitch of 45 degrees.
    const float pitch = std::atan2(-d.y, flat) * kRadToDeg;
    // The yaw found above is in world terms but the angle set is local, so the parents' turns are
    // taken off: 90 under a parent turned by 30 becomes 60. Adding them up holds while the parents
    // turn about y alone.
    float parentYaw = 0;
    for (Transform* p = t.parent(); p; p = p->parent())
        parentYaw += p->localEulerAngles.y;
    t.localEulerAngles = Vec3(pitch, yaw - parentYaw, t.localEulerAngles.z);
}

void CameraManager::OnEnable() {
    // Connecting a second time would handle every input event twice.
    if (!input_.empty())
        return;
    input_.push_back(KeyboardInputManager::OnMoveInput.connect([this](Vec3 v) { UpdateFrameMove(v); }));
    input_.push_back(KeyboardInputManager::OnRotateInput.connect([this](float r) { UpdateFrameRotate(r); }));
    input_.push_back(KeyboardInputManager::OnZoomInput.connect([this](float z) { UpdateFrameZoom(z); }));
    input_.push_back(MouseInputManager::OnMoveInput.connect([this](Vec3 v) { UpdateFrameMove(v); }));
    input_.push_back(MouseInputManager::OnRotateInput.connect([this](float r) { UpdateFrameRotate(r); }));
    input_.push_back(MouseInputManager::OnZoomInput.connect([this](float z) { UpdateFrameZoom(z); }));
}

void CameraManager::OnDisable() {
    input_.clear();
}

void CameraManager::LateUpdate() {
    const float dt = scene().clock().deltaTime();
    Transform& rig = transform();
    if (frameMove != Vec3()) {
        const Vec3 step = rig.right() * (frameMove.x * lateralSpeed) + Vec3(0, frameMove.y, 0) +
                          rig.forward() * (frameMove.z * inOutSpeed);
        Vec3 p = rig.localPosition + step * dt;
        // The bounds are flat: their y limits the rig's z, and its height is not limited.
        p.x = std::clamp(p.x, minBounds.x, std::max(minBounds.x, maxBounds.x));
        p.z = std::clamp(p.z, minBounds.y, std::max(minBounds.y, maxBounds.y));
        rig.localPosition = p;
        frameMove = Vec3();
    }
    if (frameRotate != 0) {
        rig.rotateYaw(frameRotate * dt * rotateSpeed);
        frameRotate = 0;
    }
    if (frameZoom != 0 && cam_ && zoomStrategy_) {
        // The sign picks the direction and the strategy gets a positive amount: at zoomSpeed 5 and
        // dt 0.02, a frameZoom of -2 zooms in by 0.2.
        if (frameZoom < 0)
            zoomStrategy_->ZoomIn(*cam_, zoomSpeed * dt * std::abs(frameZoom), nearZoomLimit);
        else
            zoomStrategy_->ZoomOut(*cam_, zoomSpeed * dt * frameZoom, farZoomLimit);
    }
    // Cleared even without a camera, so that old zoom input does not linger.
    frameZoom = 0;
}

} // namespace rm::ui

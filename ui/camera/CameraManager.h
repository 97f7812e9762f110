#pragma once
// The keyboard-and-mouse camera rig: this object is the point the camera circles and looks at,
// its child holds the camera. The two input sources' events are summed over a frame and
// applied once, late in the frame: a move along the rig's own axes (bounded in x and z), a turn
// about its up axis and a zoom through the strategy that suits the camera.
#include "engine/core/Math.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "ui/camera/IZoomStrategy.h"

#include <memory>
#include <vector>

namespace rm {
class Camera2D;
}

namespace rm::ui {

class CameraManager : public Component {
  public:
    Vec2 cameraOffset{10, 14};
    float lookAtOffset = 2;
    float inOutSpeed = 5;
    float lateralSpeed = 5;
    float rotateSpeed = 45;
    Vec2 minBounds{-20, -20}; // x and z
    Vec2 maxBounds{20, 20};
    float zoomSpeed = 4;
    float nearZoomLimit = 2;
    float farZoomLimit = 16;
    float startingZoom = 5;
    // The engine's cameras are orthographic; a rig set up for a perspective view moves its
    // camera along the offset instead of changing the size.
    bool orthographic = true;

    Vec3 frameMove;
    float frameRotate = 0;
    float frameZoom = 0;

    Camera2D* cam() const { return cam_; }
    IZoomStrategy* zoomStrategy() const { return zoomStrategy_.get(); }

    void UpdateFrameMove(Vec3 moveVector) { frameMove += moveVector; }
    void UpdateFrameRotate(float rotateAmount) { frameRotate += rotateAmount; }
    void UpdateFrameZoom(float zoomAmount) { frameZoom += zoomAmount; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void lookAt(Vec3 target);

    Camera2D* cam_ = nullptr;
    std::unique_ptr<IZoomStrategy> zoomStrategy_;
    // The keyboard's and the mouse's move, rotate and zoom, while enabled.
    std::vector<Connection> input_;
};

} // namespace rm::ui

#pragma once
// How the keyboard-and-mouse rig zooms its camera: a perspective camera slides along its
// offset from the rig, an orthographic one changes its size.
namespace rm {
class Camera2D;
}

namespace rm::ui {

class IZoomStrategy {
  public:
    virtual ~IZoomStrategy() = default;
    virtual void ZoomIn(Camera2D& cam, float delta, float nearZoomLimit) = 0;
    virtual void ZoomOut(Camera2D& cam, float delta, float farZoomLimit) = 0;
};

} // namespace rm::ui

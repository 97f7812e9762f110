#pragma once
// Zoom by the orthographic size: in makes it smaller, out larger, never past the limit given.
#include "ui/camera/IZoomStrategy.h"

namespace rm::ui {

class OrthographicZoomStrategy : public IZoomStrategy {
  public:
    // Puts the camera at the rig's starting zoom.
    OrthographicZoomStrategy(Camera2D& cam, float startingZoom);

    void ZoomIn(Camera2D& cam, float delta, float nearZoomLimit) override;
    void ZoomOut(Camera2D& cam, float delta, float farZoomLimit) override;
};

} // namespace rm::ui

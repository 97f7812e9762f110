#pragma once
// Zoom by distance: the camera sits on the line from the rig along its offset direction, the
// zoom level times that unit direction away from the rig.
#include "engine/core/Math.h"
#include "ui/camera/IZoomStrategy.h"

namespace rm::ui {

class PerspectiveZoomStrategy : public IZoomStrategy {
  public:
    // `offset` is the rig's camera offset as (x, y, 0): back by |x|, up by |y|. Places the
    // camera at the starting zoom.
    PerspectiveZoomStrategy(Camera2D& cam, Vec3 offset, float startingZoom);

    void ZoomIn(Camera2D& cam, float delta, float nearZoomLimit) override;
    void ZoomOut(Camera2D& cam, float delta, float farZoomLimit) override;

    Vec3 normalizedCameraPosition;
    float currentZoomLevel = 0;

  private:
    void place(Camera2D& cam) const;
};

} // namespace rm::ui

/*
 * Changes the camera's size by the given amount and stops exactly on the limit, which is what lets
 * the equality tests end further steps.
 */
#include "ui/camera/OrthographicZoomStrategy.h"

#include "engine/world/Camera2D.h"

#include <algorithm>

namespace rm::ui {

OrthographicZoomStrategy::OrthographicZoomStrategy(Camera2D& cam, float startingZoom) {
    cam.orthographicSize = startingZoom;
}

void OrthographicZoomStrategy::ZoomIn(Camera2D& cam, float delta, float nearZoomLimit) {
    if (cam.orthographicSize == nearZoomLimit)
        return;
    // A last step is cut short: 2.1 less 0.24 would be 1.86, so a limit of 2 gives 2.
    cam.orthographicSize = std::max(nearZoomLimit, cam.orthographicSize - delta);
}

void OrthographicZoomStrategy::ZoomOut(Camera2D& cam, float delta, float farZoomLimit) {
    if (cam.orthographicSize == farZoomLimit)
        return;
    cam.orthographicSize = std::min(farZoomLimit, cam.orthographicSize + delta);
}

} // namespace rm::ui

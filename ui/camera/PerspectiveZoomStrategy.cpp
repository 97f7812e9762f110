/*
 * Keeps a fixed direction and a distance, and rewrites the camera's local position from the two
 * after each change.
 */
#include "ui/camera/PerspectiveZoomStrategy.h"

#include "engine/world/Camera2D.h"

#include <algorithm>
#include <cmath>

namespace rm::ui {

PerspectiveZoomStrategy::PerspectiveZoomStrategy(Camera2D& cam, Vec3 offset, float startingZoom) {
    // Vec3::normalized gives zero for a length at most 0.00001, as an offset of nothing should.
    normalizedCameraPosition = Vec3(0, std::abs(offset.y), -std::abs(offset.x)).normalized();
    // An offset of (10, 14) gives the direction (0, 0.81, -0.58), so level 5 puts the camera about
    // 4.07 up and 2.91 back.
    currentZoomLevel = startingZoom;
    place(cam);
}

void PerspectiveZoomStrategy::ZoomIn(Camera2D& cam, float delta, float nearZoomLimit) {
    // A level already at or inside the limit stays put instead of being pushed out to it.
    if (currentZoomLevel <= nearZoomLimit)
        return;
    currentZoomLevel = std::max(nearZoomLimit, currentZoomLevel - delta);
    place(cam);
}

void PerspectiveZoomStrategy::ZoomOut(Camera2D& cam, float delta, float farZoomLimit) {
    if (currentZoomLevel >= farZoomLimit)
        return;
    currentZoomLevel = std::min(farZoomLimit, currentZoomLevel + delta);
    place(cam);
}

void PerspectiveZoomStrategy::place(Camera2D& cam) const {
    cam.transform().localPosition = normalizedCameraPosition * currentZoomLevel;
}

} // namespace rm::ui

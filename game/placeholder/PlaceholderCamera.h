#pragma once
// The placeholder yard's camera: a one-finger drag pans, the wheel and + / - zoom, the arrow
// keys and WASD pan, and a touch that ends where it began taps the world object under it
// through the 2D point query. The view never leaves the map sprite. Touches that start on the
// user interface belong to the interface and move nothing.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace rm {
class Camera2D;
class SpriteRenderer;
} // namespace rm

namespace rm::game {

class PlaceholderCamera : public Component {
  public:
    float zoomMin = 2.5f;
    float zoomMax = 9;
    float dragThreshold = 10; // screen pixels a finger may move and still tap
    float keyPanSpeed = 8;    // world units per second at size 5

    void setMap(SpriteRenderer* map) { map_ = map; }

    void Awake() override;
    void Update() override;

    // The camera moved into the map's bounds (and zoomed no further out than the map allows).
    void clampToMap();

  private:
    void handleTouch();
    void handleWheelAndKeys();
    void tapAt(Vec2 screen);
    bool overUI(int pointerId);

    Camera2D* cam_ = nullptr;
    WeakRef<SpriteRenderer> map_;
    bool touching_ = false;
    bool ignoreTouch_ = false; // the touch began over the interface
    bool dragging_ = false;
    Vec2 touchStart_;
    Vec3 grabWorld_; // world point held under the finger while dragging
};

} // namespace rm::game

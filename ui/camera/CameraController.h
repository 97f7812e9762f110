#pragma once
// The yard's touch camera, on the camera object itself. One finger pans (the world point first
// touched stays under the finger) and glides on when released; two fingers zoom; a touch that
// ends within dragThreshold pixels of where it began taps the world object under it through
// the 2D point query. The view never leaves the map sprite, and while any popup is shown the
// camera takes no touch at all.
//
// When it starts it zooms in from the overview to size 4 and moves to the yard's centre, or to
// the parking area while the tutorial asks for a vehicle to be moved (step 2).
//
// On the desktop the platform turns a left-button drag into a one-finger touch, so the mouse
// pans and taps through the same path; the wheel zooms by TouchZoomSpeed per unit of the
// scroll-wheel axis (kScrollAxisPerNotch units a notch). The keyboard works the camera too:
// W, A, S, D and the arrow keys pan while held (kKeyPanViewsPerSecond of the view's height a
// second, so the pan looks as fast at every zoom), and each press of + or - zooms one wheel
// notch. Like a touch, the keys leave the camera alone while a popup is shown.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace rm {
class Camera2D;
class SpriteRenderer;
} // namespace rm

namespace rm::ui {

class BaseController;
class Label;

class CameraController : public Component {
  public:
    static constexpr float kSmoothTime = 0.3f;
    static constexpr float kInertia = 0.1f;
    static constexpr float kPinchSpeed = 0.01f;
    static constexpr float kOpeningSize = 4;
    static constexpr float kOpeningSeconds = 1.5f;
    static constexpr Vec2 kParkingArea{-3.49f, -1.32f};
    static constexpr float kYardCentreX = 3.6f;
    static constexpr int kParkingTutorialStep = 2;
    // One notch of a mouse wheel, in units of the scroll-wheel axis that TouchZoomSpeed is
    // given in: half a unit of orthographic size per notch.
    static constexpr float kScrollAxisPerNotch = 25;
    static constexpr float kKeyPanViewsPerSecond = 0.75f;

    Camera2D* cam = nullptr; // found at creation when not set
    float ZoomMinBound = 4;
    float ZoomMaxBound = 12;
    SpriteRenderer* mapRenderer = nullptr;
    float mapMinX = 0, mapMaxX = 0, mapMinY = 0, mapMaxY = 0;
    WeakRef<Label> debugText; // developer read-out, optional

    float dragThreshold = 10; // screen pixels a finger may move and still tap
    float zoomMin = 3;
    float zoomMax = 9;

    // Kept for desktop control: the rate a mouse drag would be multiplied by and eased at.
    // The mouse pans through the touch path instead, which needs neither.
    float movementSpeed = 5;
    float mouseMovementSpeed = 5;
    float TouchZoomSpeed = 0.02f;

    // Touch state, as the frame left it.
    BaseController* touchedBuilding() const { return touchedBuilding_.get(); }
    bool moveAllowed = false;
    Vec3 touchPos;
    Vec3 hit_position;
    Vec3 lastTouchPos;
    Vec3 dragDelta;
    float lastDragTime = 0;
    Vec3 target_position;
    bool wasDragging = false;
    Vec3 velocity;

    bool IsDragging() const { return isDragging_; }

    // The tap path: the collider under a screen point, and its object's OnClick.
    void HandleClick(Vec2 inputPosition);
    // The position with the view kept inside the map at the current size.
    Vec3 ClampCamera(Vec3 targetPosition) const;
    // Ends the opening move (or anything else tweening the camera).
    void StopAllTweens();
    // Glides the view until the world point `world` sits at `viewport` (fractions of the
    // screen from its bottom left), as near as the map's edges let it, at the current size.
    // While the opening move runs the glide waits for it to end; the player's first touch or
    // key calls it off.
    void GlideTo(Vec2 world, Vec2 viewport);
    bool GlidePending() const { return glide_.pending; }

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void handleTouches();
    void pinch();
    void touchBegan(Vec2 screen);
    void touchMoved(Vec2 screen);
    void touchEnded(Vec2 screen);
    void AddDampingToTarget();
    void forgetTouchedBuilding();
    void wheelZoom();
    void keyboardPanAndZoom();
    void zoomBy(float axis);
    void startOpeningMove();
    void placeAt(Vec3 position);
    bool popupShown() const;
    bool overUI(int fingerId) const;
    void readout(const char* what) const;

    void startPendingGlide();

    WeakRef<BaseController> touchedBuilding_;
    bool isDragging_ = false;
    struct Glide {
        bool pending = false;
        Vec2 world, viewport;
    } glide_;
};

} // namespace rm::ui

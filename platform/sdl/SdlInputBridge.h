#pragma once
// Turns SDL's events into the scene's Input. The left mouse button doubles as a one-finger
// touch (finger 0) so the touch camera and the UI work with a mouse; real touches get their
// own fingers from 1 up. Positions become render pixels with the origin at the bottom left.
#include "engine/core/Math.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <vector>

union SDL_Event;

namespace rm {

class SdlInputBridge {
  public:
    // The window's size in SDL's coordinates and the renderer's output in pixels; they differ
    // on HiDPI screens.
    void setViewport(int windowWidth, int windowHeight, int outputWidth, int outputHeight);
    // Feeds the event to `input`; false when it is not an input event.
    bool handle(const SDL_Event& event, Input& input);
    // Forget held buttons and fingers (focus lost: the scene cancels them in Input).
    void reset();

    static Key translateKey(std::int32_t sdlKeycode);

  private:
    Vec2 fromWindow(float x, float y) const;
    Vec2 fromNormalised(float x, float y) const;
    int finger(std::int64_t touch, std::int64_t id, bool create);
    void releaseFinger(int finger);

    struct FingerSlot {
        std::int64_t touch, id;
        int finger;
    };
    float scaleX_ = 1, scaleY_ = 1;
    float outputW_ = 1280, outputH_ = 720;
    bool leftHeld_ = false;
    std::vector<FingerSlot> fingers_;
};

} // namespace rm

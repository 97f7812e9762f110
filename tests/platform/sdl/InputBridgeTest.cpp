// SDL events into the scene's Input: the mouse as finger 0, real touches as their own
// fingers, bottom-left pixel coordinates, HiDPI scaling, keys.
#include "engine/input/Input.h"
#include "platform/sdl/SdlInputBridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace rm {
namespace {

SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
SDL_Event key(bool down, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class InputBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { bridge.setViewport(800, 600, 800, 600); }
    void feed(const SDL_Event& e) { bridge.handle(e, input); }
    void frame() { input.beginFrame(1.f / 60); }

    SdlInputBridge bridge;
    Input input;
};

TEST_F(InputBridgeTest, LeftButtonDragIsFingerZeroAndMouseState) {
    feed(mouseButton(true, 100, 50));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, (Vec2{100, 550})); // y flipped: origin bottom left
    EXPECT_TRUE(input.getMouseButtonDown(MouseButton::Left));
    EXPECT_EQ(input.mousePosition(), (Vec2{100, 550}));

    feed(mouseMotion(130, 60));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, (Vec2{30, -10}));
    EXPECT_TRUE(input.getMouseButton(MouseButton::Left));

    feed(mouseButton(false, 130, 60));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.getMouseButtonUp(MouseButton::Left));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputBridgeTest, HoverAndOtherButtonsAreNoTouch) {
    feed(mouseMotion(10, 10));
    feed(mouseButton(true, 10, 10, SDL_BUTTON_RIGHT));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_TRUE(input.getMouseButtonDown(MouseButton::Right));
    EXPECT_EQ(input.mousePosition(), (Vec2{10, 590}));
}

TEST_F(InputBridgeTest, RealTouchesHaveTheirOwnFingersAndSkipTheirMadeUpMouse) {
    feed(finger(SDL_FINGERDOWN, 1234567, 0.25f, 0.5f));
    feed(mouseButton(true, 200, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)); // SDL's copy of the touch
    feed(finger(SDL_FINGERDOWN, 99, 0.75f, 0.25f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 1);
    EXPECT_EQ(input.getTouch(0).position, (Vec2{200, 300}));
    EXPECT_EQ(input.getTouch(1).fingerId, 2);
    EXPECT_EQ(input.getTouch(1).position, (Vec2{600, 450}));
    EXPECT_FALSE(input.getMouseButton(MouseButton::Left));

    feed(finger(SDL_FINGERUP, 1234567, 0.25f, 0.5f));
    frame();
    frame();
    // A new finger takes the lowest free number again.
    feed(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 2);
    EXPECT_EQ(input.getTouch(1).fingerId, 1);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Began);

    // Touches SDL made up from the mouse are not touches.
    feed(finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID));
    frame();
    EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(InputBridgeTest, HighDpiWindowsScaleToRenderPixels) {
    bridge.setViewport(640, 360, 1280, 720);
    feed(mouseButton(true, 320, 90));
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).position, (Vec2{640, 540}));
}

TEST_F(InputBridgeTest, WheelAndKeys) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.5f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    feed(wheel);
    feed(key(true, SDLK_w));
    feed(key(true, SDLK_EQUALS));
    frame();
    EXPECT_EQ(input.mouseScrollDelta(), (Vec2{0, -1.5f}));
    EXPECT_TRUE(input.getKeyDown(Key::W));
    EXPECT_TRUE(input.getKeyDown(Key::Plus));

    feed(key(true, SDLK_w, 1)); // auto-repeat is no new press
    frame();
    EXPECT_TRUE(input.getKey(Key::W));
    EXPECT_FALSE(input.getKeyDown(Key::W));
    feed(key(false, SDLK_w));
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::W));
}

TEST(SdlKeys, Translation) {
    struct Case {
        SDL_Keycode sym;
        Key key;
    };
    const Case cases[] = {
        {SDLK_a, Key::A},           {SDLK_z, Key::Z},          {SDLK_0, Key::Num0},
        {SDLK_9, Key::Num9},        {SDLK_KP_5, Key::Num5},    {SDLK_KP_0, Key::Num0},
        {SDLK_ESCAPE, Key::Escape}, {SDLK_RETURN, Key::Enter}, {SDLK_KP_ENTER, Key::Enter},
        {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::Left},    {SDLK_DOWN, Key::Down},
        {SDLK_F11, Key::F11},       {SDLK_KP_PLUS, Key::Plus}, {SDLK_MINUS, Key::Minus},
        {SDLK_F5, Key::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlInputBridge::translateKey(c.sym), c.key) << SDL_GetKeyName(c.sym);
}

TEST_F(InputBridgeTest, ResetForgetsTheHeldButton) {
    feed(mouseButton(true, 10, 10));
    frame();
    bridge.reset();
    input.releaseAll(); // what the scene does when focus goes
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Canceled);
    // Dragging on after focus came back is hovering, not a touch that was never pressed.
    feed(mouseMotion(20, 20));
    feed(mouseButton(false, 20, 20));
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

} // namespace
} // namespace rm

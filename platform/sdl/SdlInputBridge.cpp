/*
 * Translates SDL mouse, wheel, touch and key events into Input calls, with positions in output
 * pixels and y pointing up. Positions depend on the sizes last given to setViewport. The held left
 * button and the finger table carry state between events, so a touch move or release is forwarded
 * only if its press was seen and not since reset. The handler returns true even for input it
 * deliberately drops, which tells the caller that the event needs no further handling.
 */
#include "platform/sdl/SdlInputBridge.h"

#include <SDL.h>
#include <algorithm>

namespace rm {

void SdlInputBridge::setViewport(int windowWidth, int windowHeight, int outputWidth, int outputHeight) {
    // Keeps the last usable scale when a size is zero, and avoids dividing by it.
    if (windowWidth <= 0 || windowHeight <= 0 || outputWidth <= 0 || outputHeight <= 0)
        return;
    outputW_ = float(outputWidth);
    outputH_ = float(outputHeight);
    // A 1280-wide window with a 2560-pixel output gives a scale of 2.
    scaleX_ = outputW_ / float(windowWidth);
    scaleY_ = outputH_ / float(windowHeight);
}

Vec2 SdlInputBridge::fromWindow(float x, float y) const {
    // Scales first, then flips: with an output height of 1440 and a scale of 2, window y 100
    // becomes 1440 - 200 = 1240.
    return {x * scaleX_, outputH_ - y * scaleY_};
}

Vec2 SdlInputBridge::fromNormalised(float x, float y) const {
    // Touch positions arrive as fractions of the window, so they need the output size but not the
    // scale: y 0.25 at height 720 becomes 540.
    return {x * outputW_, (1 - y) * outputH_};
}

void SdlInputBridge::reset() {
    leftHeld_ = false;
    fingers_.clear();
}

// Looks up the finger number for an SDL touch and finger pair. An unknown pair gets a new number
// if `create` is set, otherwise -1.
int SdlInputBridge::finger(std::int64_t touch, std::int64_t id, bool create) {
    for (const FingerSlot& s : fingers_)
        if (s.touch == touch && s.id == id)
            return s.finger;
    if (!create)
        return -1;
    // Smallest free number from 1; 0 is the mouse's.
    int n = 1;
    // Numbers are reused after release: with 1 and 3 held, the next finger becomes 2.
    while (std::any_of(fingers_.begin(), fingers_.end(), [n](const FingerSlot& s) { return s.finger == n; }))
        ++n;
    fingers_.push_back({touch, id, n});
    return n;
}

void SdlInputBridge::releaseFinger(int f) {
    std::erase_if(fingers_, [f](const FingerSlot& s) { return s.finger == f; });
}

bool SdlInputBridge::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID)
            return true; // already seen as a touch
        Vec2 p = fromWindow(float(e.motion.x), float(e.motion.y));
        input.mouseMove(p);
        if (leftHeld_)
            input.touchMove(0, p);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID)
            return true;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        Vec2 p = fromWindow(float(e.button.x), float(e.button.y));
        // Moves the pointer first, so the button change applies at the position where it happened.
        input.mouseMove(p);
        if (e.button.button == SDL_BUTTON_LEFT) {
            input.mouseButton(MouseButton::Left, down);
            // Comparing with `leftHeld_` keeps finger 0 paired: a repeated press sends no second
            // touchDown, and a release arriving after reset sends no touchUp.
            if (down && !leftHeld_)
                input.touchDown(0, p);
            if (!down && leftHeld_)
                input.touchUp(0, p);
            leftHeld_ = down;
        } else if (e.button.button == SDL_BUTTON_RIGHT) {
            input.mouseButton(MouseButton::Right, down);
        } else if (e.button.button == SDL_BUTTON_MIDDLE) {
            input.mouseButton(MouseButton::Middle, down);
        }
        return true;
    }
    case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID)
            return true;
        // Undoes the sign change SDL reports for flipped ("natural") scrolling.
        float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
        input.mouseWheel(Vec2{e.wheel.preciseX * sign, e.wheel.preciseY * sign});
        return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID)
            return true; // made up from the mouse
        Vec2 p = fromNormalised(e.tfinger.x, e.tfinger.y);
        if (e.type == SDL_FINGERDOWN) {
            // A finger SDL still thinks is down lost its release; end it before starting again.
            if (int old = finger(e.tfinger.touchId, e.tfinger.fingerId, false); old >= 0) {
                input.touchUp(old, p);
                releaseFinger(old);
            }
            input.touchDown(finger(e.tfinger.touchId, e.tfinger.fingerId, true), p);
        } else if (int f = finger(e.tfinger.touchId, e.tfinger.fingerId, false); f >= 0) {
            if (e.type == SDL_FINGERMOTION) {
                input.touchMove(f, p);
            } else {
                // Ends the touch before its number is freed for another finger.
                input.touchUp(f, p);
                releaseFinger(f);
            }
        }
        return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat != 0)
            return true;
        Key k = translateKey(e.key.keysym.sym);
        if (k != Key::Unknown)
            input.key(k, e.type == SDL_KEYDOWN);
        return true;
    }
    default:
        return false;
    }
}

Key SdlInputBridge::translateKey(std::int32_t sym) {
    // The range arithmetic needs letters and digits to be consecutive in Key as they are in SDL:
    // SDLK_c is two past SDLK_a, so it yields Key::A + 2.
    if (sym >= SDLK_a && sym <= SDLK_z)
        return Key(int(Key::A) + (sym - SDLK_a));
    if (sym >= SDLK_0 && sym <= SDLK_9)
        return Key(int(Key::Num0) + (sym - SDLK_0));
    // Keypad digits share the main row's keys. SDL places keypad 0 after 9, so it can't join this
    // range and has its own case below.
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9)
        return Key(int(Key::Num1) + (sym - SDLK_KP_1));
    switch (sym) {
    case SDLK_KP_0:
        return Key::Num0;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F11:
        return Key::F11;
    // '+' shares its key with '=' on most layouts; zooming in should not need Shift.
    case SDLK_PLUS:
    case SDLK_EQUALS:
    case SDLK_KP_PLUS:
        return Key::Plus;
    case SDLK_MINUS:
    case SDLK_KP_MINUS:
        return Key::Minus;
    default:
        return Key::Unknown;
    }
}

} // namespace rm

#pragma once
// This frame's input, read by game code; fed between frames by the platform (or by the
// automation driver). Screen points are pixels with the origin at the bottom left, y up.
#include "engine/core/Math.h"

#include <array>
#include <deque>
#include <vector>

namespace rm {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition; // movement since the previous frame
    float deltaTime = 0;
    TouchPhase phase = TouchPhase::Began;
};

enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F11,
    Plus,
    Minus,
    Count
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

class Input {
  public:
    // Reading, during a frame.
    int touchCount() const { return int(touches_.size()); }
    const Touch& getTouch(int index) const { return touches_.at(size_t(index)); }
    const std::vector<Touch>& touches() const { return touches_; }

    Vec2 mousePosition() const { return mouse_; }
    bool mousePresent() const { return mousePresent_; }
    bool getMouseButton(MouseButton b) const { return buttons_[size_t(b)]; }
    bool getMouseButtonDown(MouseButton b) const { return buttonsDown_[size_t(b)]; }
    bool getMouseButtonUp(MouseButton b) const { return buttonsUp_[size_t(b)]; }
    // Wheel movement this frame; y > 0 is away from the player.
    Vec2 mouseScrollDelta() const { return scroll_; }

    bool getKey(Key k) const { return keys_[size_t(k)]; }
    bool getKeyDown(Key k) const { return keysDown_[size_t(k)]; }
    bool getKeyUp(Key k) const { return keysUp_[size_t(k)]; }

    // Feeding, between frames. Touch events queue per finger so that a press and release that
    // arrive between two frames still show as Began in one frame and Ended in the next.
    void touchDown(int finger, Vec2 position);
    void touchMove(int finger, Vec2 position);
    void touchUp(int finger, Vec2 position);
    void touchCancel(int finger);
    void mouseMove(Vec2 position);
    void mouseButton(MouseButton b, bool down);
    void mouseWheel(Vec2 delta);
    void key(Key k, bool down);
    // Forget everything held (focus lost).
    void releaseAll();

    // Called by the scene at the start of each frame: turns queued events into this frame's
    // touches with phases and clears last frame's edges.
    void beginFrame(float dt);
    bool hasPendingEvents() const;

  private:
    struct FingerEvent {
        enum Kind { Down, Move, Up, Cancel } kind;
        Vec2 position;
    };
    struct Finger {
        int id = 0;
        bool down = false;
        Vec2 position;
        Vec2 lastFramePosition;
        std::deque<FingerEvent> queue;
    };
    Finger* finger(int id, bool create);

    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vec2 mouse_;
    bool mousePresent_ = false;
    Vec2 scroll_, pendingScroll_;
    std::array<bool, 3> buttons_{}, buttonsDown_{}, buttonsUp_{};
    std::array<bool, 3> pendingButtons_{}, pendingButtonsDown_{}, pendingButtonsUp_{};
    std::array<bool, size_t(Key::Count)> keys_{}, keysDown_{}, keysUp_{};
    std::array<bool, size_t(Key::Count)> pendingKeys_{}, pendingKeysDown_{}, pendingKeysUp_{};
};

} // namespace rm

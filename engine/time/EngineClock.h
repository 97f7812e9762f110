#pragma once
// The engine's clock: seconds since the scene started (with fraction) and the frame delta.
// Countdowns in the game tick on this clock; the wall clock is separate.
#include <cstdint>

namespace rm {

class EngineClock {
  public:
    double time() const { return time_; }
    float deltaTime() const { return delta_; }
    std::uint64_t frameCount() const { return frames_; }
    void advance(float dt) {
        delta_ = dt;
        time_ += dt;
        ++frames_;
    }

  private:
    double time_ = 0;
    float delta_ = 0;
    std::uint64_t frames_ = 0;
};

} // namespace rm

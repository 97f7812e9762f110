#pragma once
// The game's one source of random draws. A run started with --seed N draws the same numbers
// every time, which is what makes an automation script repeatable. Reached through
// Scene::service<Random>().
#include <cstdint>

namespace rm {

class Random {
  public:
    explicit Random(std::uint64_t seed) { reseed(seed); }

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform in [a, b]; both ends can come up.
    float range(float a, float b);
    // Uniform in [a, b); b never comes up. Returns a when the range is empty.
    int range(int a, int b);
    // Uniform in [0, 1].
    float value() { return range(0.f, 1.f); }

    // A seed for a run that was not given one.
    static std::uint64_t freshSeed();

  private:
    std::uint64_t next();

    std::uint64_t seed_ = 0;
    std::uint64_t state_[4] = {};
};

} // namespace rm

#pragma once
// The source the hub falls back on when the app handed none in: unseeded, so its draws are not
// repeatable, but a vehicle still comes apart with sound values instead of the game stopping.
#include "core/dismantling/RandomSource.h"

#include <cstdint>
#include <random>

namespace rm {

class DefaultRandomSource final : public RandomSource {
  public:
    DefaultRandomSource();
    explicit DefaultRandomSource(std::uint64_t seed) : engine_(seed) {}
    float range(float a, float b) override;
    int range(int a, int b) override;

  private:
    std::mt19937_64 engine_;
};

} // namespace rm

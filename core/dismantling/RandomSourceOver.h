#pragma once
// A RandomSource over a generator that already draws the same way (the game's seeded Random:
// floats in [a, b], integers in [a, b)). Holds a reference: the generator must outlive it,
// which the scene's own service does.
#include "core/dismantling/RandomSource.h"

namespace rm {

template <class Generator> class RandomSourceOver final : public RandomSource {
  public:
    explicit RandomSourceOver(Generator& generator) : generator_(generator) {}
    float range(float a, float b) override { return generator_.range(a, b); }
    int range(int a, int b) override { return generator_.range(a, b); }

  private:
    Generator& generator_;
};

} // namespace rm

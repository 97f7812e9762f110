#pragma once
// Where the dismantling rules take their random draws from. The rules live in core, which
// cannot see the game's seeded generator, so the app hands one in through this interface
// (RandomSourceOver wraps any generator with the same two draws); tests hand in a source that
// plays back fixed values, which makes every draw of a vehicle exact.
namespace rm {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Uniform in [a, b]; both ends can come up.
    virtual float range(float a, float b) = 0;
    // Uniform in [a, b); b never comes up. a when the range is empty.
    virtual int range(int a, int b) = 0;
};

} // namespace rm

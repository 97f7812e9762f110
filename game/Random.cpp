#include "game/Random.h"

#include <chrono>
#include <random>

namespace rm {

namespace {
// splitmix64: spreads one 64-bit seed over the generator's state so that nearby seeds give
// unrelated sequences.
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
} // namespace

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : state_)
        s = splitmix(x);
}

// xoshiro256**, written out rather than taken from <random>'s distributions: those are free to
// differ between standard libraries, and a seeded run must draw the same numbers everywhere.
std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

float Random::range(float a, float b) {
    // 24 bits divided by 2^24 - 1 reaches exactly 0 and exactly 1.
    const float t = float(next() >> 40) / float((1u << 24) - 1);
    return a + (b - a) * t;
}

int Random::range(int a, int b) {
    if (b <= a)
        return a;
    const std::uint64_t span = std::uint64_t(std::int64_t(b) - std::int64_t(a));
    // Rejection keeps every value equally likely however the span divides 2^64.
    const std::uint64_t limit = ~std::uint64_t(0) - (~std::uint64_t(0) % span);
    std::uint64_t r;
    do {
        r = next();
    } while (r >= limit);
    return int(std::int64_t(a) + std::int64_t(r % span));
}

std::uint64_t Random::freshSeed() {
    std::random_device rd;
    const auto clock = std::uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    return (std::uint64_t(rd()) << 32) ^ rd() ^ clock;
}

} // namespace rm

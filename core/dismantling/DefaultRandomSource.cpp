#include "core/dismantling/DefaultRandomSource.h"

#include <algorithm>
#include <cmath>

namespace rm {

DefaultRandomSource::DefaultRandomSource() : engine_(std::random_device{}()) {}

float DefaultRandomSource::range(float a, float b) {
    if (!(a < b))
        return a;
    // uniform_real_distribution never gives b; drawing on the closed interval of the next
    // float above b and clamping lets b come up as the rules expect.
    std::uniform_real_distribution<float> d(a, std::nextafter(b, b + 1.f));
    return std::min(d(engine_), b);
}

int DefaultRandomSource::range(int a, int b) {
    if (b <= a)
        return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(engine_);
}

} // namespace rm

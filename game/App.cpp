#include "game/App.h"

#include <cstdio>

namespace rm::game {
// Replaced by the real start-up as the platforms land.
int runApp(int, char**) {
    std::puts("rustmere " RUSTMERE_VERSION);
    return 0;
}
} // namespace rm::game

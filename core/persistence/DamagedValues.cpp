#include "core/persistence/DamagedValues.h"

namespace rm {

namespace {
// Main thread only, as every read of the save.
std::size_t g_count = 0;
} // namespace

void DamagedValues::Note() {
    ++g_count;
}

std::size_t DamagedValues::Count() {
    return g_count;
}

void DamagedValues::Reset() {
    g_count = 0;
}

} // namespace rm

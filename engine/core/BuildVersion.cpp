/*
 * Returns the two version macros, as the build defines them, to runtime callers.
 */
#include "engine/core/BuildVersion.h"

namespace rm::build {

const char* VersionText() {
    return RUSTMERE_VERSION;
}

int VersionNumber() {
    return RUSTMERE_BUILD_NUMBER;
}

} // namespace rm::build

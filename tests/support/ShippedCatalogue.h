#pragma once
// The catalogue the game ships (assets/catalogue), loaded once for the tests that hold its
// authored numbers against the rules and the promises of the design.
#include "core/catalogue/CatalogueLoader.h"

#include <filesystem>

namespace rm::test {

inline const Catalogue& ShippedCatalogue() {
    static const Catalogue catalogue =
        CatalogueLoader::Load(std::filesystem::path(RUSTMERE_ASSETS_DIR) / "catalogue");
    return catalogue;
}

} // namespace rm::test

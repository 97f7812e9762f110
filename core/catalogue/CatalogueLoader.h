#pragma once
// Reads the authored catalogue from a folder (normally <assets>/catalogue): vehicles.json,
// levels.json, parking_spots.json, ramps.json, items.json, scanners.json. Each file is a JSON
// object with one array ("vehicles", "levels", ...) of entries. Every field the game reads
// must be present; fields that only carry authored defaults may be left out. Sprite names are
// derived, not authored: "vehicle_<key>@damaged" and its siblings, "item_<lowercase kind>",
// "scanner_<id>".
//
// Loading validates each entry and then the catalogue as a whole (CatalogueValidator) and
// throws CatalogueError on the first problem, so a broken catalogue never reaches the game.
#include "core/model/Catalogue.h"

#include <filesystem>

namespace rm {

class CatalogueLoader {
  public:
    static Catalogue Load(const std::filesystem::path& folder);
};

} // namespace rm

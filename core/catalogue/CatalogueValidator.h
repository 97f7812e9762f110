#pragma once
// The rules a loaded catalogue must keep for the game to work: unique ids, contiguous levels
// with rising thresholds, vehicles in delivery order, the looked-up item kinds present, recipes
// that name real items, spot 1 and ramp 1 present for a new company. Throws CatalogueError,
// naming the file and the entry, on the first rule broken.
#include "core/model/Catalogue.h"

namespace rm {

class CatalogueValidator {
  public:
    static void Validate(const Catalogue& catalogue);
};

} // namespace rm

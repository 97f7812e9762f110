#pragma once
// Every feature of the yard, in the order the game adds them: the one list from which the
// game's assembly, the test fixtures and the benchmarks build their scenes (the whole of it or
// a part, with FeatureList::only). A new building is one more entry here, made by a function
// beside its code.
#include "ui/features/FeatureList.h"

namespace rm::game {

const FeatureList& GameFeatures();

} // namespace rm::game

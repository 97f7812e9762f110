#pragma once
// The start-up check of the packaged files a scene uses, so that a missing or broken one is
// reported once, by name, before anything is shown, rather than as a blank sprite later.
#include "engine/scene/Forward.h"

#include <string>
#include <vector>

namespace rm::game {

// Every sprite named by a SpriteRenderer or an Image of the scene, active or not (a popup
// waiting to be opened counts), plus the sounds listed. Throws AssetError for the first file
// that is missing, unreadable or not a drawing.
void checkSceneAssets(Scene& scene, const std::vector<std::string>& sounds);

} // namespace rm::game

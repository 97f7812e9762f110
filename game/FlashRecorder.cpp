#include "game/FlashRecorder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "ui/world/BaseController.h"

#include <algorithm>

namespace rm::game {

void FlashRecorder::LateUpdate() {
    std::vector<const Object*> now;
    for (ui::BaseController* c : scene().findObjectsOfType<ui::BaseController>(false)) {
        if (!c->tinting())
            continue;
        now.push_back(c);
        if (std::find(flashing_.begin(), flashing_.end(), c) == flashing_.end())
            flashed_.push_back(c->gameObject().name());
    }
    flashing_ = std::move(now);
}

} // namespace rm::game

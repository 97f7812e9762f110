#include "engine/scene/Component.h"

#include "engine/routine/Routine.h"
#include "engine/scene/Scene.h"

namespace rm {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !state_.destroyRequested;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on)
        return;
    enabled_ = on;
    if (owner_)
        owner_->scene().onEnabledChanged(*this);
}

RoutineId Component::startRoutine(Routine routine) {
    if (!owner_ || !owner_->activeInHierarchy())
        return 0; // as an inactive object cannot run one
    return scene().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    scene().routines().stop(id);
}
void Component::stopAllRoutines() {
    scene().routines().stopAll(this);
}

} // namespace rm

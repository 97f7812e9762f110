#include "services/desktop/DesktopGameService.h"

#include "engine/scene/Scene.h"

namespace rm {

void DesktopGameService::authenticate(std::function<void(bool success)> done) {
    if (done)
        done(false);
}

void DesktopGameService::requestServerSideAccess(bool, std::function<void(std::string code)> done) {
    if (done)
        done({});
}

void DesktopGameService::Awake() {
    scene().setService<GameService>(this);
}

void DesktopGameService::OnDestroy() {
    if (scene().service<GameService>() == this)
        scene().setService<GameService>(nullptr);
}

} // namespace rm

#include "services/notifications/NotificationsSetup.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/notifications/VxNotificationsConsole.h"

namespace rm {

NotificationsSetup NotificationsSetup::AddTo(Scene& scene, VxNotificationsManager::PlatformFactory platform,
                                             GameObject* parent) {
    NotificationsSetup s;
    // The console must find its manager wired when it wakes, the way the editor placed them.
    Scene::DeferAwake wire(scene);
    s.object = scene.createObject("Notifications", parent);
    s.manager = s.object->addComponent<VxNotificationsManager>();
    s.manager->platformFactory = std::move(platform);
    s.console = s.object->addComponent<VxNotificationsConsole>();
    s.console->manager = s.manager;
    return s;
}

} // namespace rm

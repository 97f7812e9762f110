#include "services/notifications/NotificationsSetup.h"

#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/notifications/VxGameNotification.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxPendingNotification.h"

#include <nlohmann/json.hpp>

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

    // For scripts: whether the game is in front and what waits in the queue.
    WeakRef<VxNotificationsManager> manager(s.manager);
    driver::StateKeys::of(scene).add(
        {{"notifications",
          [manager] {
              nlohmann::ordered_json o = nlohmann::ordered_json::object();
              const VxNotificationsManager* m = manager.get();
              o["foreground"] = m ? m->inForeground() : false;
              nlohmann::ordered_json queued = nlohmann::ordered_json::array();
              if (m)
                  for (const auto& p : m->PendingNotifications()) {
                      const VxGameNotification& n = *p->Notification;
                      queued.push_back(
                          {{"id", n.Id ? nlohmann::ordered_json(*n.Id) : nlohmann::ordered_json(nullptr)},
                           {"title", n.Title},
                           {"due", WallClock::format(p->DeliveryTime)},
                           {"scheduled", p->Scheduled()},
                           {"reschedule", p->Reschedule}});
                  }
              o["queued"] = std::move(queued);
              return o;
          }}},
        s.object);
    return s;
}

} // namespace rm

#pragma once
// The notifications in one call: an object "Notifications" with the manager and its console.
// `platform` makes the adapter when the manager initialises (the desktop's in the game, a
// recording one in tests and headless runs); without one the game runs without notifications.
#include "engine/scene/Forward.h"
#include "services/notifications/VxNotificationsManager.h"

namespace rm {

class VxNotificationsConsole;

struct NotificationsSetup {
    GameObject* object = nullptr;
    VxNotificationsManager* manager = nullptr;
    VxNotificationsConsole* console = nullptr;

    static NotificationsSetup AddTo(Scene& scene, VxNotificationsManager::PlatformFactory platform,
                                    GameObject* parent = nullptr);
};

} // namespace rm

#pragma once
// The online services in one call: an object "OnlineServices" with the start-up (GameManager,
// which brings the UserDataManager and the sign-in) and the version check, the hub's version
// check stage set to start it, and the driver's `online` key. The platform's game service,
// analytics and messaging are separate scene services (on the desktop, DesktopServices).
#include "engine/scene/Forward.h"

namespace rm {

class DataManager;
class GameManager;
class VersionCheck;
struct Settings;

struct OnlineSetup {
    GameObject* object = nullptr;
    GameManager* game = nullptr;
    VersionCheck* version = nullptr;

    // `settings` gives the backend's and the manifest's addresses.
    static OnlineSetup AddTo(Scene& scene, DataManager& hub, const Settings& settings);
};

} // namespace rm

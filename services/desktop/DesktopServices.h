#pragma once
// The desktop's stand-ins for the phone's advertising, consent, analytics, game-service and
// messaging services in one call: an object "DesktopServices" with a DesktopAdvertisingService,
// a DesktopAnalytics, a DesktopGameService (none: sign-in is skipped) and a DesktopMessaging,
// which register themselves as the scene's services when they wake. The advertising's fill
// rate and frequency cap come from the settings of the run (Settings::current()). Add it before the
// advertising part (AdsSetup), so that the consent manager finds the service when it wakes.
#include "engine/scene/Forward.h"

#include <filesystem>

namespace rm {

class DesktopAdvertisingService;
class DesktopAnalytics;
class DesktopGameService;
class DesktopMessaging;

struct DesktopServices {
    GameObject* object = nullptr;
    DesktopAdvertisingService* ads = nullptr;
    DesktopAnalytics* analytics = nullptr;
    DesktopGameService* gameService = nullptr;
    DesktopMessaging* messaging = nullptr;

    // `dataFolder` keeps the analytics state; empty: Paths::current().dataDir().
    static DesktopServices AddTo(Scene& scene, const std::filesystem::path& dataFolder = {},
                                 GameObject* parent = nullptr);
};

} // namespace rm

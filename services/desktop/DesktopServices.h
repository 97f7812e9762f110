#pragma once
// The desktop's stand-ins for the phone's advertising, consent and analytics services in one
// call: an object "DesktopServices" with a DesktopAdvertisingService and a DesktopAnalytics,
// which register themselves as the scene's services when they wake. The advertising's fill
// rate and frequency cap come from the settings of the run (Settings::current()). Add it before the
// advertising part (AdsSetup), so that the consent manager finds the service when it wakes.
#include "engine/scene/Forward.h"

#include <filesystem>

namespace rm {

class DesktopAdvertisingService;
class DesktopAnalytics;

struct DesktopServices {
    GameObject* object = nullptr;
    DesktopAdvertisingService* ads = nullptr;
    DesktopAnalytics* analytics = nullptr;

    // `dataFolder` keeps the analytics state; empty: Paths::current().dataDir().
    static DesktopServices AddTo(Scene& scene, const std::filesystem::path& dataFolder = {},
                                 GameObject* parent = nullptr);
};

} // namespace rm

#include "services/desktop/DesktopServices.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/desktop/DesktopAdvertisingService.h"
#include "services/desktop/DesktopAnalytics.h"
#include "services/desktop/DesktopGameService.h"
#include "services/desktop/DesktopMessaging.h"
#include "services/settings/Settings.h"

namespace rm {

DesktopServices DesktopServices::AddTo(Scene& scene, const std::filesystem::path& dataFolder,
                                       GameObject* parent) {
    DesktopServices s;
    Scene::DeferAwake defer(scene);
    s.object = scene.createObject("DesktopServices", parent);
    s.ads = s.object->addComponent<DesktopAdvertisingService>();
    const Settings& settings = Settings::current();
    s.ads->rewardedLimit.setRules(
        {settings.rewardedAdFillRate, settings.rewardedAdMinSeconds, settings.rewardedAdsPerDay});
    s.analytics = s.object->addComponent<DesktopAnalytics>();
    s.analytics->dataFolder = dataFolder;
    s.gameService = s.object->addComponent<DesktopGameService>();
    s.messaging = s.object->addComponent<DesktopMessaging>();
    return s;
}

} // namespace rm

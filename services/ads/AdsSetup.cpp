#include "services/ads/AdsSetup.h"

#include "engine/inspect/StateKeys.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "services/ads/AdsManager.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/ads/RewardedAdsBridge.h"
#include "services/ads/UmpManager.h"
#include "ui/settings/PopupController_AgeConsent.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace rm {

AdsSetup AdsSetup::AddTo(Scene& scene, GameObject* parent) {
    AdsSetup s;
    {
        // Wired before any of them wakes, the way a placed object arrives.
        Scene::DeferAwake defer(scene);
        s.object = scene.createObject("Ads", parent);
        s.ump = s.object->addComponent<UmpManager>();
        s.google = s.object->addComponent<GoogleAdsManager>();
        s.ads = s.object->addComponent<AdsManager>();
        s.prompts = s.object->addComponent<RewardedAdsBridge>();
        s.google->consentController = s.ump;
        Connect(*s.google, *s.ads);
    }
    // For the driver: whether a video can be watched now, and if not, in how many seconds the
    // next is asked for.
    driver::StateKeys::of(scene).add(
        "rewardedAd",
        [bridge = WeakRef<RewardedAdsBridge>(s.prompts)]() -> nlohmann::ordered_json {
            const RewardedAdsBridge* b = bridge.get();
            if (!b)
                return nullptr;
            return {{"ready", b->RewardIsReadyToDisplay()},
                    {"nextIn", int(std::ceil(b->secondsUntilNextReward()))}};
        },
        s.object);
    PopupController_AgeConsent::StartAdvertising = [] {
        if (GoogleAdsManager* g = GoogleAdsManager::Instance())
            g->StartInitialization();
    };
    return s;
}

void AdsSetup::Connect(GoogleAdsManager& google, AdsManager& ads) {
    WeakRef<AdsManager> to(&ads);
    google.OnAdLoadedEvent.add([to] {
        if (AdsManager* a = to.get())
            a->OnReady();
    });
    google.OnUserEarnedRewardEvent.add([to] {
        if (AdsManager* a = to.get())
            a->OnSuccess();
    });
    google.OnAdFailedToShowEvent.add([to](const AdError&) {
        if (AdsManager* a = to.get()) {
            a->OnFail();
            a->OnAdFailedToShow();
        }
    });
    // The reward, when earned, comes before the closing; a closing with the reward still owed
    // is a showing cut short. OnFail ignores a showing already paid.
    google.OnAdClosedEvent.add([to] {
        if (AdsManager* a = to.get())
            a->OnFail();
    });
    google.OnInterstitialAdLoadedEvent.add([to] {
        if (AdsManager* a = to.get())
            a->OnInterstitialReady();
    });
    google.OnAdFailedToLoadEvent.add([to](const AdError& e) {
        if (AdsManager* a = to.get())
            a->OnAdFailedToLoad(e.message);
    });
}

} // namespace rm

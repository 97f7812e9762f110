#pragma once
// The advertising part of the scene in one call: an object "Ads" with UmpManager,
// GoogleAdsManager, AdsManager and the prompts' RewardedAds over it, the wrapper's events connected to
// AdsManager the way the game has them (loaded -> OnReady, reward earned -> OnSuccess, failed to show ->
// OnFail and OnAdFailedToShow, closed without the reward -> OnFail, interstitial loaded ->
// OnInterstitialReady, failed to load -> OnAdFailedToLoad), and the age-consent popup's hook
// that starts the advertising service once the player has passed the age check.
//
// The advertising and consent services themselves are the platform's: on the desktop add a
// DesktopAdvertisingService to the scene (it registers itself), before or after this.
#include "engine/scene/Forward.h"

namespace rm {

class AdsManager;
class GoogleAdsManager;
class RewardedAdsBridge;
class UmpManager;

struct AdsSetup {
    GameObject* object = nullptr;
    UmpManager* ump = nullptr;
    GoogleAdsManager* google = nullptr;
    AdsManager* ads = nullptr;
    RewardedAdsBridge* prompts = nullptr;

    static AdsSetup AddTo(Scene& scene, GameObject* parent = nullptr);
    // Connects a wrapper's events to an AdsManager (what AddTo does).
    static void Connect(GoogleAdsManager& google, AdsManager& ads);
};

} // namespace rm

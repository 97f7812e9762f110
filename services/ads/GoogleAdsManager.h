#pragma once
// The wrapper around the mobile advertising service: it starts the service once consent
// allows, loads and shows rewarded (and interstitial) advertisements and turns the service's
// answers into its events, which AdsManager listens to (AdsSetup connects them).
//
// The service is the scene's AdvertisingService; the consent controller is the UmpManager on
// the same object (else the first in the scene). Without a service every operation logs and
// does nothing, so a scene without advertising still runs.
//
// Consent comes before advertisements: a rewarded advertisement asked for before the service
// has started (consent not gathered yet, or initialisation still running) is remembered and
// loaded as soon as it has started, never earlier.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"
#include "services/ads/AdTypes.h"

#include <memory>
#include <string>

namespace rm {

class AdvertisingService;
class InterstitialAd;
class RewardedAd;
class UmpManager;

class GoogleAdsManager : public Component, public SingleInstance<GoogleAdsManager> {
  public:
    static GoogleAdsManager* Instance() { return instance(); }

    // The service has finished initialising.
    bool initialized = false;
    std::shared_ptr<RewardedAd> rewardedAd;
    std::shared_ptr<InterstitialAd> interstitialAd;

    Event<> OnAdLoadedEvent;                     // a rewarded advertisement loaded
    Event<const AdError&> OnAdFailedToLoadEvent; // rewarded or interstitial
    Event<> OnAdOpeningEvent;                    // a showing began (interstitial: impression)
    Event<const AdError&> OnAdFailedToShowEvent;
    Event<> OnUserEarnedRewardEvent;
    Event<> OnAdClosedEvent;
    Event<> OnAdLeavingApplicationEvent; // the player followed the advertisement
    Event<> OnInterstitialAdLoadedEvent;

    // Advertisement units, from the settings when the wrapper wakes.
    std::string TagRewardAndroid;
    std::string TagRewardIOS;
    std::string InterstitialUnitId;

    // The consent controller; found when the wrapper wakes unless set before.
    UmpManager* consentController = nullptr;

    // Configures the service (test devices from the settings, not child-directed, the game
    // paused while an advertisement covers it where the platform does that) and initialises
    // it; each adapter's state is logged when it is done. Asked again while initialising or
    // once initialised, it does nothing.
    void StartInitialization();

    // Destroys the loaded rewarded advertisement and loads another (see the top of the file
    // for loads asked for before the service has started). While one load is under way a
    // second request joins it instead of starting another; while one advertisement is on
    // screen the load waits until it has closed, so that it is not destroyed mid-showing.
    void RequestAndLoadRewardedAd();
    // Shows the loaded rewarded advertisement. False (and a log line) when none can be shown.
    bool ShowRewardedAd();
    // After a rewarded load found no fill the wrapper asks again by itself: after
    // kNoFillRetrySeconds, or when the service says its frequency cap lifts if that is later.
    static constexpr double kNoFillRetrySeconds = 30;
    // Seconds until that next request; 0 when none is waiting for its time.
    double nextRewardedIn() const;

    void RequestAndLoadInterstitialAd();
    bool ShowInterstitialAd();
    void DestroyInterstitialAd();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    AdvertisingService* service() const;
    void loadRewardedNow();
    void onRewardedLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error);
    void watch(RewardedAd& ad);
    void showingEnded(const RewardedAd* which);
    // Runs a load that had to wait, now that it can.
    void loadWaiting();

    bool initializing_ = false;
    bool rewardedWaiting_ = false; // asked for before the service had started or while showing
    const RewardedAd* showing_ = nullptr;
    std::shared_ptr<RewardedAd> retiredRewarded_;
    bool rewardedLoading_ = false;
    double retryAt_ = -1; // engine time of the request after a no-fill; -1: none
    bool interstitialWaiting_ = false;
    bool interstitialLoading_ = false;
    mutable bool missingServiceLogged_ = false;
};

} // namespace rm

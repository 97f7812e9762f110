#pragma once
// The game's side of rewarded advertising: whether an advertisement is ready, what the one
// being shown is worth, the diamonds it earns and the events the popups listen to. The
// advertising service itself sits behind GoogleAdsManager; AdsManager never talks to it.
//
// A popup with a watch button:
//
//   auto* ads = AdsManager::Instance();
//   watch->setInteractable(ads && ads->RewardIsReadyToDisplay);
//   status_ = ads->onRewardStatusChange.connect([this](bool) { refreshWatchButton(); });
//   granted_ = ads->onRewardGranted.connect([this](bool granted, int amount) { ... });
//   if (!ads->RewardIsReadyToDisplay) ads->RefetchReward();
//   ...
//   ads->ShowRewardAdForDressupItem(1); // one diamond, credited here, not by the popup
//
// and resets both connections when it is hidden. Everything runs on the main thread: the
// advertising service delivers its events there.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/SingleInstance.h"

#include <string>

namespace rm {

class AdsManager : public Component, public SingleInstance<AdsManager> {
  public:
    // The live instance, or null when the scene has none (a test, a scene without ads).
    static AdsManager* Instance() { return instance(); }

    // A rewarded advertisement is loaded and may be shown. Only OnReady makes it true.
    bool RewardIsReadyToDisplay = false;
    // Diamonds the advertisement being shown is worth; 0 for one that earns no diamonds (the
    // big truck's, whose listener orders the truck itself).
    int itemWithReward = 0;

    Event<bool> onRewardStatusChange;           // ready
    Event<bool, int> onRewardGranted;           // granted, amount (itemWithReward)
    Event<const std::string&> onAdFailedToLoad; // the service's message
    Event<> onAdFailedToShow;
    Event<bool> onInterstitialLoaded;

    // Marks the advertisement taken (not ready, listeners told), remembers its worth and asks
    // the wrapper to show it. Without a ready advertisement the wrapper only logs. While one
    // is on screen a second call does nothing (logged).
    void ShowRewardAdForDressupItem(int item);
    // Asks the wrapper for a new rewarded advertisement.
    void RefetchReward();

    // The wrapper's events (connected by Connect or by hand).
    void OnReady();             // a rewarded advertisement loaded
    void OnSuccess();           // the reward was earned: credits itemWithReward diamonds
    void OnFail();              // shown but not earned (failed to show, closed early)
    void OnInterstitialReady(); // an interstitial loaded
    void OnAdFailedToLoad(const std::string& message);
    void OnAdFailedToShow();

    // One reward per advertisement shown: a second "earned" notice for the same showing is
    // logged and ignored, so a service that reports twice cannot pay twice.
    bool rewardPending() const { return rewardPending_; }

    void Awake() override;
    void OnDestroy() override;

  private:
    bool rewardPending_ = false;
};

} // namespace rm

#include "services/ads/AdsManager.h"

#include "core/DataManager.h"
#include "core/Utils.h"
#include "engine/core/Log.h"
#include "services/ads/GoogleAdsManager.h"

namespace rm {

void AdsManager::Awake() {
    // Kept for the whole run; a second one (a later scene's copy) destroys its own object.
    registerInstance(this);
}

void AdsManager::OnDestroy() {
    unregisterInstance(this);
}

void AdsManager::ShowRewardAdForDressupItem(int item) {
    if (rewardPending_) {
        // The one on screen keeps its worth; a second press must not change what it pays.
        log::warn("A rewarded ad is already being shown; this one waits for it to end");
        return;
    }
    RewardIsReadyToDisplay = false;
    itemWithReward = item;
    GoogleAdsManager* wrapper = GoogleAdsManager::Instance();
    if (!wrapper)
        log::warn("No advertising wrapper in this scene; the rewarded ad cannot be shown");
    // Pending only while an advertisement is actually on screen: a show refused for want of
    // one earns nothing and must not leave a reward to be claimed by a stray notice.
    rewardPending_ = wrapper && wrapper->ShowRewardedAd();
    // Told once it is on screen: a listener that asks for the next advertisement right away
    // must not take this one off the screen before it is shown.
    onRewardStatusChange(false);
}

void AdsManager::RefetchReward() {
    Utils::DebugMessage("requesting reward ad... first step");
    if (GoogleAdsManager* wrapper = GoogleAdsManager::Instance())
        wrapper->RequestAndLoadRewardedAd();
    else
        log::warn("No advertising wrapper in this scene; no rewarded ad is requested");
}

void AdsManager::OnReady() {
    RewardIsReadyToDisplay = true;
    onRewardStatusChange(true);
}

void AdsManager::OnSuccess() {
    if (!rewardPending_) {
        log::warn("A reward was reported with no rewarded ad being shown; nothing is granted");
        return;
    }
    rewardPending_ = false;
    if (itemWithReward != 0) {
        if (DataManager* hub = DataManager::instance()) {
            // The reward is the preferences' alone; the runner still writes it once, after the
            // save's (empty) unit, like every other diamond change.
            GameAction reward("rewarded advertisement: " + std::to_string(itemWithReward) + " diamonds");
            reward.write = [hub, diamonds = itemWithReward] {
                hub->SetDiamonds(diamonds);
                return true;
            };
            hub->Run(reward);
        } else
            log::error("A rewarded ad earned {} diamonds but there is no game state to credit them to",
                       itemWithReward);
    }
    onRewardGranted(true, itemWithReward);
}

void AdsManager::OnFail() {
    if (!rewardPending_)
        return; // the showing already ended (rewarded, or reported failed)
    rewardPending_ = false;
    if (itemWithReward != 0)
        onRewardGranted(false, itemWithReward);
}

void AdsManager::OnInterstitialReady() {
    onInterstitialLoaded(true);
}

void AdsManager::OnAdFailedToLoad(const std::string& message) {
    onAdFailedToLoad(message);
}

void AdsManager::OnAdFailedToShow() {
    onAdFailedToShow();
}

} // namespace rm

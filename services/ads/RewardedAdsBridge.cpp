#include "services/ads/RewardedAdsBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "services/ads/AdsManager.h"
#include "services/ads/GoogleAdsManager.h"

namespace rm {

void RewardedAdsBridge::Awake() {
    scene().setService<RewardedAds>(this);
}

void RewardedAdsBridge::OnDestroy() {
    if (scene().service<RewardedAds>() == this)
        scene().setService<RewardedAds>(nullptr);
}

AdsManager* RewardedAdsBridge::ads() const {
    return AdsManager::Instance();
}

bool RewardedAdsBridge::RewardIsReadyToDisplay() const {
    const AdsManager* a = ads();
    return a && a->RewardIsReadyToDisplay;
}

Event<bool>& RewardedAdsBridge::onRewardStatusChange() {
    AdsManager* a = ads();
    return a ? a->onRewardStatusChange : noStatus_;
}

Event<bool, int>& RewardedAdsBridge::onRewardGranted() {
    AdsManager* a = ads();
    return a ? a->onRewardGranted : noGrant_;
}

void RewardedAdsBridge::ShowRewardAdForDressupItem(int item) {
    if (AdsManager* a = ads())
        a->ShowRewardAdForDressupItem(item);
    else
        log::warn("No AdsManager in this scene; the rewarded ad cannot be shown");
}

void RewardedAdsBridge::RefetchReward() {
    if (AdsManager* a = ads())
        a->RefetchReward();
}

} // namespace rm

namespace rm {

double RewardedAdsBridge::secondsUntilNextReward() const {
    const GoogleAdsManager* wrapper = GoogleAdsManager::Instance();
    return wrapper && !RewardIsReadyToDisplay() ? wrapper->nextRewardedIn() : 0;
}

} // namespace rm

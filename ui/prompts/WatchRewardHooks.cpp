#include "ui/prompts/WatchRewardHooks.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "ui/prompts/RewardedAds.h"

#include <utility>

namespace rm {

namespace {

// Said once per run: every prompt would otherwise repeat it on every open.
void ReportMissingService() {
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    log::warn("prompts: no rewarded advertising on this scene; the watch buttons stay unusable");
}

} // namespace

void WatchRewardHooks::Attach(Scene& scene, ui::Button* watchButton, ResultHandler onResult) {
    Detach();
    scene_ = &scene;
    button_ = watchButton;
    onResult_ = std::move(onResult);
    ads_ = scene.service<RewardedAds>();
    if (!ads_) {
        ReportMissingService();
        RefreshButton();
        return;
    }
    RefreshButton();
    status_ = ads_->onRewardStatusChange().connect([this](bool) { RefreshButton(); });
    granted_ = ads_->onRewardGranted().connect([this](bool granted, int amount) {
        if (RewardedAds* ads = LiveAds(); ads && !ads->RewardIsReadyToDisplay())
            ads->RefetchReward();
        RefreshButton();
        if (onResult_)
            onResult_(granted, amount);
    });
    if (!ads_->RewardIsReadyToDisplay())
        ads_->RefetchReward();
}

void WatchRewardHooks::Detach() {
    status_.reset();
    granted_.reset();
    ads_ = nullptr;
}

void WatchRewardHooks::Watch() {
    RewardedAds* ads = LiveAds();
    if (!ads) {
        ReportMissingService();
        return;
    }
    if (!ads->RewardIsReadyToDisplay()) {
        log::info("prompts: no rewarded advertisement is ready yet");
        return;
    }
    ads->ShowRewardAdForDressupItem(kRewardDiamonds);
}

void WatchRewardHooks::RefreshButton() {
    ui::Button* button = button_.get();
    if (!button)
        return;
    RewardedAds* ads = LiveAds();
    button->setInteractable(ads && ads->RewardIsReadyToDisplay());
}

RewardedAds* WatchRewardHooks::LiveAds() const {
    if (!ads_ || !scene_)
        return nullptr;
    return scene_->service<RewardedAds>() == ads_ ? ads_ : nullptr;
}

} // namespace rm

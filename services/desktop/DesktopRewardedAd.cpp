#include "services/desktop/DesktopRewardedAd.h"

#include "services/desktop/DesktopAdCard.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

DesktopRewardedAd::DesktopRewardedAd(Scene& scene, std::string adUnitId, float seconds)
    : scene_(scene), adUnitId_(std::move(adUnitId)), seconds_(seconds) {}

DesktopRewardedAd::~DesktopRewardedAd() {
    if (DesktopAdCard* c = card_.get())
        c->cancel();
}

std::string DesktopRewardedAd::responseInfo() const {
    return fmt::format("{{ \"adapter\": \"desktop simulation\", \"adUnitId\": \"{}\", \"seconds\": {} }}",
                       adUnitId_, seconds_);
}

void DesktopRewardedAd::destroy() {
    destroyed_ = true;
    onReward_ = nullptr;
    if (DesktopAdCard* c = card_.get())
        c->cancel();
    card_.reset();
}

void DesktopRewardedAd::show(std::function<void(const AdReward&)> onUserEarnedReward) {
    if (!canShowAd()) {
        onAdFullScreenContentFailed(
            AdError{1, shown_ ? "The ad has already been shown." : "The ad was destroyed."});
        return;
    }
    shown_ = true;
    onReward_ = std::move(onUserEarnedReward);
    // The card outlives nothing it points at: it reaches this advertisement only while someone
    // still holds it.
    std::weak_ptr<DesktopRewardedAd> self = weak_from_this();
    card_ = DesktopAdCard::open(scene_, true, seconds_, [self](bool ranOut) {
        if (auto me = self.lock())
            me->finished(ranOut);
    });
    onAdFullScreenContentOpened();
    onAdImpressionRecorded();
}

void DesktopRewardedAd::finished(bool ranOut) {
    card_.reset();
    // The reward comes before the closed notice, so whoever listens to the closing knows
    // whether the showing was paid.
    if (ranOut) {
        auto reward = std::move(onReward_);
        onReward_ = nullptr;
        if (onEarned)
            onEarned();
        if (reward)
            reward(AdReward{1, "Reward"});
    }
    onReward_ = nullptr;
    onAdFullScreenContentClosed();
}

} // namespace rm

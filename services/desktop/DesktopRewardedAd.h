#pragma once
// The desktop's simulated rewarded advertisement: a countdown card (DesktopAdCard) that earns
// its reward when the countdown runs out; closing it early earns nothing. Shown once.
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "services/ads/RewardedAd.h"

#include <memory>
#include <string>

namespace rm {

class DesktopAdCard;

class DesktopRewardedAd : public RewardedAd, public std::enable_shared_from_this<DesktopRewardedAd> {
  public:
    DesktopRewardedAd(Scene& scene, std::string adUnitId, float seconds);
    ~DesktopRewardedAd() override;

    bool canShowAd() const override { return !shown_ && !destroyed_; }
    std::string responseInfo() const override;
    void destroy() override;
    void show(std::function<void(const AdReward&)> onUserEarnedReward) override;

    // Told when a showing earns its reward, before the reward's own callback (the service
    // counts it against its frequency cap).
    std::function<void()> onEarned;

    // The card while it is up, else null.
    DesktopAdCard* card() const { return card_.get(); }

  private:
    void finished(bool ranOut);

    Scene& scene_;
    std::string adUnitId_;
    float seconds_;
    bool shown_ = false;
    bool destroyed_ = false;
    WeakRef<DesktopAdCard> card_;
    std::function<void(const AdReward&)> onReward_;
};

} // namespace rm

#pragma once
// The desktop's simulated interstitial advertisement: the countdown card without a reward.
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"
#include "services/ads/InterstitialAd.h"

#include <memory>
#include <string>

namespace rm {

class DesktopAdCard;

class DesktopInterstitialAd : public InterstitialAd,
                              public std::enable_shared_from_this<DesktopInterstitialAd> {
  public:
    DesktopInterstitialAd(Scene& scene, std::string adUnitId, float seconds);
    ~DesktopInterstitialAd() override;

    bool canShowAd() const override { return !shown_ && !destroyed_; }
    std::string responseInfo() const override;
    void destroy() override;
    void show() override;

    DesktopAdCard* card() const { return card_.get(); }

  private:
    Scene& scene_;
    std::string adUnitId_;
    float seconds_;
    bool shown_ = false;
    bool destroyed_ = false;
    WeakRef<DesktopAdCard> card_;
};

} // namespace rm

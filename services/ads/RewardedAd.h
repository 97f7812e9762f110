#pragma once
// A loaded rewarded advertisement: shown once, it earns its reward when the player watches it
// to the end.
#include "services/ads/FullScreenAd.h"

#include <functional>

namespace rm {

class RewardedAd : public FullScreenAd {
  public:
    // Shows it. `onUserEarnedReward` runs once, on the main thread, if and when the player has
    // watched enough, and always before the closed notice, so that a listener of the closed
    // notice knows whether the showing earned its reward. Closing it before then earns
    // nothing.
    virtual void show(std::function<void(const AdReward&)> onUserEarnedReward) = 0;
};

} // namespace rm

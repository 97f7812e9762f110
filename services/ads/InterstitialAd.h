#pragma once
// A loaded interstitial advertisement: shown once, it earns nothing.
#include "services/ads/FullScreenAd.h"

namespace rm {

class InterstitialAd : public FullScreenAd {
  public:
    virtual void show() = 0;
};

} // namespace rm

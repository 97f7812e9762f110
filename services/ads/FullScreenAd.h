#pragma once
// A loaded full-screen advertisement (rewarded or interstitial) and the notices it gives while
// it is shown. The service raises them on the main thread once asked to (AdvertisingService::
// raiseEventsOnMainThread), in this order for one showing: opened, impression, then closed or
// failed; paid and clicked may come in between.
#include "engine/event/Event.h"
#include "services/ads/AdTypes.h"

#include <cstdint>
#include <string>

namespace rm {

class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    // Loaded, not shown yet and not destroyed: an advertisement is shown at most once.
    virtual bool canShowAd() const = 0;
    // The service's description of the answer that brought this advertisement.
    virtual std::string responseInfo() const = 0;
    // Releases it; a showing in progress is closed. No notice follows.
    virtual void destroy() = 0;

    Event<std::int64_t, const std::string&> onAdPaid; // value in micros, currency code
    Event<> onAdImpressionRecorded;
    Event<> onAdClicked;
    Event<> onAdFullScreenContentOpened;
    Event<> onAdFullScreenContentClosed;
    Event<const AdError&> onAdFullScreenContentFailed;
};

} // namespace rm

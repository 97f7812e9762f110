#include "services/desktop/DesktopInterstitialAd.h"

#include "services/desktop/DesktopAdCard.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

DesktopInterstitialAd::DesktopInterstitialAd(Scene& scene, std::string adUnitId, float seconds)
    : scene_(scene), adUnitId_(std::move(adUnitId)), seconds_(seconds) {}

DesktopInterstitialAd::~DesktopInterstitialAd() {
    if (DesktopAdCard* c = card_.get())
        c->cancel();
}

std::string DesktopInterstitialAd::responseInfo() const {
    return fmt::format("{{ \"adapter\": \"desktop simulation\", \"adUnitId\": \"{}\", \"seconds\": {} }}",
                       adUnitId_, seconds_);
}

void DesktopInterstitialAd::destroy() {
    destroyed_ = true;
    if (DesktopAdCard* c = card_.get())
        c->cancel();
    card_.reset();
}

void DesktopInterstitialAd::show() {
    if (!canShowAd()) {
        onAdFullScreenContentFailed(
            AdError{1, shown_ ? "The ad has already been shown." : "The ad was destroyed."});
        return;
    }
    shown_ = true;
    std::weak_ptr<DesktopInterstitialAd> self = weak_from_this();
    card_ = DesktopAdCard::open(scene_, false, seconds_, [self](bool) {
        if (auto me = self.lock()) {
            me->card_.reset();
            me->onAdFullScreenContentClosed();
        }
    });
    onAdFullScreenContentOpened();
    onAdImpressionRecorded();
}

} // namespace rm

#include "services/ads/GoogleAdsManager.h"

#include "core/Utils.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/EngineClock.h"
#include "services/ads/AdvertisingService.h"
#include "services/ads/InterstitialAd.h"
#include "services/ads/RewardedAd.h"
#include "services/ads/UmpManager.h"
#include "services/settings/Settings.h"

#include <algorithm>
#include <fmt/format.h>

namespace rm {

void GoogleAdsManager::Awake() {
    // One wrapper for the whole run: a later duplicate destroys its own object and leaves the
    // first in place.
    if (!registerInstance(this))
        return;
    const Settings& settings = Settings::current();
    if (TagRewardAndroid.empty())
        TagRewardAndroid = settings.rewardedAdUnitAndroid;
    if (TagRewardIOS.empty())
        TagRewardIOS = settings.rewardedAdUnitIos;
    if (InterstitialUnitId.empty())
        InterstitialUnitId = settings.interstitialAdUnit;
    if (!consentController)
        consentController = getComponent<UmpManager>();
    if (!consentController)
        consentController = scene().findObjectOfType<UmpManager>(true);
}

void GoogleAdsManager::Start() {
    if (instance() != this)
        return;
    if (!service())
        return;
    if (!consentController) {
        log::warn(
            "No consent controller in this scene; advertising stays off, since consent cannot be gathered");
        return;
    }
    if (consentController->CanRequestAds())
        StartInitialization();

    Utils::DebugMessage("Google Mobile Ads gathering consent.");
    WeakRef<GoogleAdsManager> self(this);
    consentController->GatherConsent([self](std::optional<ConsentError> error) {
        GoogleAdsManager* me = self.get();
        if (!me)
            return;
        if (error) {
            Utils::DebugMessage("Failed to gather consent with error: " + error->message);
        } else {
            Utils::DebugMessage(std::string("Google Mobile Ads consent updated: ") +
                                toString(me->consentController->GetConsentStatus()));
        }
        if (me->consentController->CanRequestAds())
            me->StartInitialization();
    });
}

void GoogleAdsManager::Update() {
    if (retryAt_ < 0 || scene().clock().time() < retryAt_)
        return;
    retryAt_ = -1;
    if (!rewardedAd || !rewardedAd->canShowAd())
        RequestAndLoadRewardedAd();
}

double GoogleAdsManager::nextRewardedIn() const {
    return retryAt_ < 0 ? 0 : std::max(0.0, retryAt_ - scene().clock().time());
}

void GoogleAdsManager::OnDestroy() {
    if (rewardedAd)
        rewardedAd->destroy();
    if (interstitialAd)
        interstitialAd->destroy();
    rewardedAd.reset();
    retiredRewarded_.reset();
    showing_ = nullptr;
    interstitialAd.reset();
    unregisterInstance(this);
}

AdvertisingService* GoogleAdsManager::service() const {
    AdvertisingService* s = scene().service<AdvertisingService>();
    if (!s && !missingServiceLogged_) {
        missingServiceLogged_ = true;
        log::warn("No advertising service in this scene; rewarded ads stay off");
    }
    return s;
}

void GoogleAdsManager::StartInitialization() {
    if (initialized || initializing_)
        return;
    AdvertisingService* ads = service();
    if (!ads)
        return;
    initializing_ = true;

    AdRequestConfiguration configuration;
    configuration.testDeviceIds = Settings::current().adTestDeviceIds;
    configuration.tagForChildDirectedTreatment = false;
    ads->setRequestConfiguration(configuration);
    ads->setAppPauseWhileCovered(true);

    WeakRef<GoogleAdsManager> self(this);
    ads->initialize([self](const std::vector<AdapterStatus>& adapters) {
        GoogleAdsManager* me = self.get();
        if (!me)
            return;
        for (const AdapterStatus& a : adapters)
            Utils::DebugMessage(fmt::format("Adapter {} is {}", a.name, a.state));
        me->initializing_ = false;
        me->initialized = true;
        me->loadWaiting();
        if (std::exchange(me->interstitialWaiting_, false))
            me->RequestAndLoadInterstitialAd();
    });
}

// ---- Rewarded -------------------------------------------------------------------------------

void GoogleAdsManager::RequestAndLoadRewardedAd() {
    if (!service())
        return;
    if (!initialized) {
        if (!rewardedWaiting_)
            Utils::DebugMessage(
                "Rewarded ad asked for before the ad service has started; it loads once consent "
                "is gathered.");
        rewardedWaiting_ = true;
        return;
    }
    if (showing_) {
        // Loading now would destroy the one on screen, and with it the reward it is earning.
        if (!rewardedWaiting_)
            Utils::DebugMessage(
                "Rewarded ad asked for while one is on screen; it loads when that one closes.");
        rewardedWaiting_ = true;
        return;
    }
    loadRewardedNow();
}

void GoogleAdsManager::showingEnded(const RewardedAd* which) {
    if (showing_ == which)
        showing_ = nullptr;
}

void GoogleAdsManager::loadWaiting() {
    if (initialized && !showing_ && std::exchange(rewardedWaiting_, false))
        loadRewardedNow();
}

void GoogleAdsManager::loadRewardedNow() {
    AdvertisingService* ads = service();
    if (!ads)
        return;
    if (rewardedLoading_)
        return; // the load under way answers this request too
    if (rewardedAd) {
        rewardedAd->destroy();
        // Kept until the next one replaces it: this may run inside one of its own notices.
        retiredRewarded_ = std::move(rewardedAd);
    }
    Utils::DebugMessage("Requesting Rewarded Ad.");
    rewardedLoading_ = true;
    WeakRef<GoogleAdsManager> self(this);
    ads->loadRewardedAd(TagRewardAndroid, [self](std::shared_ptr<RewardedAd> ad, const AdError* error) {
        if (GoogleAdsManager* me = self.get())
            me->onRewardedLoaded(std::move(ad), error);
    });
}

void GoogleAdsManager::onRewardedLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error) {
    rewardedLoading_ = false;
    if (error) {
        Utils::DebugMessage("Rewarded ad failed to load an ad with error : " + error->message);
        if (error->code == AdError::kNoFill) {
            const AdvertisingService* ads = service();
            const double wait = std::max(kNoFillRetrySeconds, ads ? ads->rewardedAvailableIn() : 0.0);
            retryAt_ = scene().clock().time() + wait;
        }
        OnAdFailedToLoadEvent(*error);
        return;
    }
    if (!ad) {
        Utils::DebugMessage("Unexpected error: Rewarded load event fired with null ad and null error.");
        return;
    }
    retryAt_ = -1;
    Utils::DebugMessage("Rewarded ad loaded with response : " + ad->responseInfo());
    rewardedAd = std::move(ad);
    watch(*rewardedAd);
    OnAdLoadedEvent();
}

void GoogleAdsManager::watch(RewardedAd& ad) {
    // Besides the log, a showing's opening, closing and failure reach the wrapper's events:
    // AdsManager learns from them that a showing ended without its reward.
    WeakRef<GoogleAdsManager> self(this);
    ad.onAdPaid.add([](std::int64_t micros, const std::string& currency) {
        Utils::DebugMessage(fmt::format("Rewarded ad paid {} {}.", micros, currency));
    });
    ad.onAdImpressionRecorded.add([] { Utils::DebugMessage("Rewarded ad recorded an impression."); });
    ad.onAdClicked.add([self] {
        Utils::DebugMessage("Rewarded ad was clicked.");
        if (GoogleAdsManager* me = self.get())
            me->OnAdLeavingApplicationEvent();
    });
    ad.onAdFullScreenContentOpened.add([self] {
        Utils::DebugMessage("Rewarded ad full screen content opened.");
        if (GoogleAdsManager* me = self.get())
            me->OnAdOpeningEvent();
    });
    const RewardedAd* which = &ad;
    ad.onAdFullScreenContentClosed.add([self, which] {
        Utils::DebugMessage("Rewarded ad full screen content closed.");
        if (GoogleAdsManager* me = self.get()) {
            me->showingEnded(which);
            me->OnAdClosedEvent();
            if ((me = self.get()))
                me->loadWaiting();
        }
    });
    ad.onAdFullScreenContentFailed.add([self, which](const AdError& e) {
        Utils::DebugMessage("Rewarded ad failed to open full screen content with error : " + e.message);
        if (GoogleAdsManager* me = self.get()) {
            me->showingEnded(which);
            me->OnAdFailedToShowEvent(e);
            if ((me = self.get()))
                me->loadWaiting();
        }
    });
}

bool GoogleAdsManager::ShowRewardedAd() {
    if (!rewardedAd || !rewardedAd->canShowAd()) {
        Utils::DebugMessage("Rewarded ad is not ready yet.");
        return false;
    }
    Utils::DebugMessage("Showing rewarded ad.");
    showing_ = rewardedAd.get();
    WeakRef<GoogleAdsManager> self(this);
    rewardedAd->show([self](const AdReward& reward) {
        GoogleAdsManager* me = self.get();
        if (!me)
            return;
        me->OnUserEarnedRewardEvent();
        Utils::DebugMessage(fmt::format("Rewarded ad granted a reward: {} {}", reward.amount, reward.type));
    });
    return true;
}

// ---- Interstitial ---------------------------------------------------------------------------

void GoogleAdsManager::RequestAndLoadInterstitialAd() {
    AdvertisingService* ads = service();
    if (!ads)
        return;
    if (!initialized) {
        interstitialWaiting_ = true;
        return;
    }
    if (interstitialLoading_)
        return;
    DestroyInterstitialAd();
    Utils::DebugMessage("Requesting Interstitial ad.");
    interstitialLoading_ = true;
    WeakRef<GoogleAdsManager> self(this);
    ads->loadInterstitialAd(
        InterstitialUnitId, [self](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
            GoogleAdsManager* me = self.get();
            if (!me)
                return;
            me->interstitialLoading_ = false;
            if (error) {
                Utils::DebugMessage("Interstitial ad failed to load an ad with error : " + error->message);
                me->OnAdFailedToLoadEvent(*error);
                return;
            }
            if (!ad) {
                Utils::DebugMessage(
                    "Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            Utils::DebugMessage("Interstitial ad loaded with response : " + ad->responseInfo());
            me->interstitialAd = std::move(ad);
            WeakRef<GoogleAdsManager> again(me);
            me->interstitialAd->onAdImpressionRecorded.add([again] {
                Utils::DebugMessage("Interstitial ad recorded an impression.");
                if (GoogleAdsManager* m = again.get())
                    m->OnAdOpeningEvent();
            });
            me->interstitialAd->onAdFullScreenContentClosed.add(
                [] { Utils::DebugMessage("Interstitial ad full screen content closed."); });
            me->interstitialAd->onAdFullScreenContentFailed.add([again](const AdError& e) {
                Utils::DebugMessage("Interstitial ad failed to open full screen content with error : " +
                                    e.message);
                if (GoogleAdsManager* m = again.get())
                    m->OnAdFailedToShowEvent(e);
            });
            me->OnInterstitialAdLoadedEvent();
        });
}

bool GoogleAdsManager::ShowInterstitialAd() {
    if (!interstitialAd || !interstitialAd->canShowAd()) {
        Utils::DebugMessage("Interstitial ad is not ready yet.");
        return false;
    }
    Utils::DebugMessage("Showing interstitial ad.");
    interstitialAd->show();
    return true;
}

void GoogleAdsManager::DestroyInterstitialAd() {
    if (!interstitialAd)
        return;
    Utils::DebugMessage("Destroying interstitial ad.");
    interstitialAd->destroy();
    interstitialAd.reset();
}

} // namespace rm

#pragma once
// A started scene with the advertising part (AdsSetup) over advertising and consent services
// that the test answers by hand, and the game-state hub on a fresh data folder so that earned
// diamonds land in the preferences.
#include "core/DataManager.h"
#include "core/PlayerData.h"
#include "core/model/Catalogue.h"
#include "core/model/Level.h"
#include "engine/io/Paths.h"
#include "engine/scene/Scene.h"
#include "services/TestGameState.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSetup.h"
#include "services/ads/AdvertisingService.h"
#include "services/ads/ConsentService.h"
#include "services/ads/GoogleAdsManager.h"
#include "services/ads/RewardedAd.h"
#include "services/ads/UmpManager.h"
#include "support/TestSupport.h"
#include "ui/prompts/RewardedAds.h"
#include "ui/settings/PopupController_AgeConsent.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rm::test {

class FakeRewardedAd : public RewardedAd {
  public:
    bool shown = false, destroyed = false;
    std::function<void(const AdReward&)> reward;

    bool canShowAd() const override { return !shown && !destroyed; }
    std::string responseInfo() const override { return "fake response"; }
    void destroy() override { destroyed = true; }
    void show(std::function<void(const AdReward&)> onUserEarnedReward) override {
        shown = true;
        reward = std::move(onUserEarnedReward);
        onAdFullScreenContentOpened();
    }

    // The player watched to the end, then closed it.
    void WatchToTheEnd() {
        if (reward)
            reward(AdReward{1, "Reward"});
        onAdFullScreenContentClosed();
    }
    void CloseEarly() { onAdFullScreenContentClosed(); }
    void FailToShow() { onAdFullScreenContentFailed(AdError{7, "could not cover the screen"}); }
};

// Both services in one, every answer held until the test releases it.
class FakeAdServices : public AdvertisingService, public ConsentService {
  public:
    // ---- advertising
    bool mainThread = false, pauseWhileCovered = false;
    AdRequestConfiguration configuration;
    int initializeCalls = 0;
    std::vector<std::string> loadedUnits; // one per load asked for
    std::deque<std::function<void()>> answers;
    RewardedLoaded pendingLoad;

    void raiseEventsOnMainThread(bool on) override { mainThread = on; }
    void setAppPauseWhileCovered(bool on) override { pauseWhileCovered = on; }
    void setRequestConfiguration(const AdRequestConfiguration& c) override { configuration = c; }
    void initialize(InitializationDone done) override {
        ++initializeCalls;
        answers.push_back([done] { done({AdapterStatus{"FakeAdapter", "Ready", ""}}); });
    }
    void loadRewardedAd(const std::string& unit, RewardedLoaded done) override {
        loadedUnits.push_back(unit);
        pendingLoad = std::move(done);
    }
    void loadInterstitialAd(const std::string&, InterstitialLoaded done) override {
        const AdError e{9, "no interstitials here"};
        answers.push_back([done, e] { done(nullptr, &e); });
    }

    // Answers the rewarded load waiting with a new advertisement; returns it.
    std::shared_ptr<FakeRewardedAd> DeliverAd() {
        auto ad = std::make_shared<FakeRewardedAd>();
        auto done = std::move(pendingLoad);
        pendingLoad = nullptr;
        if (done)
            done(ad, nullptr);
        return ad;
    }
    void FailLoad(const std::string& message) {
        const AdError e{3, message};
        auto done = std::move(pendingLoad);
        pendingLoad = nullptr;
        if (done)
            done(nullptr, &e);
    }

    // ---- consent
    rm::ConsentStatus status = rm::ConsentStatus::Unknown;
    rm::ConsentStatus statusAfterUpdate = rm::ConsentStatus::Obtained;
    std::optional<ConsentError> updateError;
    int resets = 0;

    void requestConsentInfoUpdate(const ConsentRequestParameters&, Done done) override {
        answers.push_back([this, done] {
            if (!updateError)
                status = statusAfterUpdate;
            done(updateError);
        });
    }
    rm::ConsentStatus consentStatus() const override { return status; }
    bool canRequestAds() const override {
        return status == rm::ConsentStatus::Obtained || status == rm::ConsentStatus::NotRequired;
    }
    bool isConsentFormAvailable() const override { return false; }
    void loadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) override {
        answers.push_back([done] { done(nullptr, ConsentError{2, "no form"}); });
    }
    void loadAndShowConsentFormIfRequired(Done done) override {
        answers.push_back([done] { done(std::nullopt); });
    }
    void reset() override {
        ++resets;
        status = rm::ConsentStatus::Unknown;
    }

    // Runs every answer waiting, and those they cause.
    void AnswerAll() {
        while (!answers.empty()) {
            auto f = std::move(answers.front());
            answers.pop_front();
            f();
        }
    }
};

class AdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerData::Release();
        PopupController_AgeConsent::StartAdvertising = nullptr;
        scene = std::make_unique<Scene>();
        scene->setService<AdvertisingService>(&services);
        scene->setService<ConsentService>(&services);
        hub = AddTestGameState(*scene, dir.path());
        setup = AdsSetup::AddTo(*scene);
        scene->start();
        ASSERT_TRUE(hub->StartupComplete()) << hub->StartupError();
        ads = setup.ads;
        google = setup.google;
        ads->onRewardStatusChange.add([this](bool r) { statusChanges.push_back(r); });
        ads->onRewardGranted.add([this](bool g, int amount) { grants.push_back({g, amount}); });
        ads->onAdFailedToLoad.add([this](const std::string& m) { loadFailures.push_back(m); });
    }
    void TearDown() override {
        scene.reset();
        PopupController_AgeConsent::StartAdvertising = nullptr;
        PlayerData::Release();
    }

    void Frame() { scene->tick(1.f / 60); }
    int Diamonds() { return PlayerData::instance()->diamonds; }

    // The first frame (the wrapper starts and gathers consent), then every answer: consent
    // given, the service initialised.
    void StartWithConsent() {
        Frame();
        services.AnswerAll();
        ASSERT_TRUE(google->initialized);
    }
    // An advertisement asked for and loaded.
    std::shared_ptr<FakeRewardedAd> Ready() {
        ads->RefetchReward();
        auto ad = services.DeliverAd();
        EXPECT_TRUE(ads->RewardIsReadyToDisplay);
        return ad;
    }

    struct Grant {
        bool granted;
        int amount;
        bool operator==(const Grant&) const = default;
    };

    // Declared before the scene, which reaches into them until it is gone.
    FakeAdServices services;
    TempDir dir;
    std::unique_ptr<Scene> scene;
    DataManager* hub = nullptr;
    AdsSetup setup;
    AdsManager* ads = nullptr;
    GoogleAdsManager* google = nullptr;
    std::vector<bool> statusChanges;
    std::vector<Grant> grants;
    std::vector<std::string> loadFailures;
};

} // namespace rm::test

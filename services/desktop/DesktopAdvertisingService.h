#pragma once
// The advertising and consent services of the desktop game, simulated so that every watch
// button works without a phone: advertisements "load" for a short while and show as a
// countdown card (DesktopAdCard); consent is not required on the desktop unless a test asks
// for it. Added to the scene, it registers itself as the scene's AdvertisingService and
// ConsentService.
//
// Everything answers on the main thread, from this component's Update and never inside the
// call that asked, the way the phone services do once asked to.
#include "engine/scene/Component.h"
#include "services/ads/AdvertisingService.h"
#include "services/ads/ConsentService.h"
#include "services/desktop/RewardedAdLimit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rm {

class DesktopAdvertisingService : public Component, public AdvertisingService, public ConsentService {
  public:
    // How long a load takes, in engine seconds, and how long the card counts down.
    float loadSeconds = 1.5f;
    float showSeconds = 5.0f;
    // Simulates a region whose law asks for consent: the status is Required until the
    // (simulated) form has been answered, which obtains it.
    bool consentRequired = false;
    // How often a rewarded request is filled and how often a reward may be earned (the
    // defaults fill every request without a cap; the game sets the settings' limit).
    RewardedAdLimit rewardedLimit;
    // The fill draw, uniform in [0, 1); the game hands in its seeded source so that a --seed
    // run repeats. Without one a fixed sequence is used.
    std::function<double()> fillDraw;

    // ---- AdvertisingService ---------------------------------------------------------------
    void raiseEventsOnMainThread(bool on) override { mainThreadEvents_ = on; }
    void setAppPauseWhileCovered(bool) override {} // the desktop game is not paused by its card
    void setRequestConfiguration(const AdRequestConfiguration& configuration) override {
        configuration_ = configuration;
    }
    void initialize(InitializationDone done) override;
    void loadRewardedAd(const std::string& adUnitId, RewardedLoaded done) override;
    void loadInterstitialAd(const std::string& adUnitId, InterstitialLoaded done) override;
    double rewardedAvailableIn() const override;

    // ---- ConsentService -------------------------------------------------------------------
    void requestConsentInfoUpdate(const ConsentRequestParameters& parameters, Done done) override;
    rm::ConsentStatus consentStatus() const override { return status_; }
    bool canRequestAds() const override;
    bool isConsentFormAvailable() const override { return status_ == rm::ConsentStatus::Required; }
    void loadConsentForm(
        std::function<void(std::shared_ptr<ConsentForm>, std::optional<ConsentError>)> done) override;
    void loadAndShowConsentFormIfRequired(Done done) override;
    void reset() override { status_ = rm::ConsentStatus::Unknown; }

    // The simulated form was shown: consent is obtained, then `dismissed` runs (later).
    void answerConsentForm(std::function<void(std::optional<ConsentError>)> dismissed);

    // ---- For tests and the driver ---------------------------------------------------------
    const AdRequestConfiguration& requestConfiguration() const { return configuration_; }
    bool initialized() const { return initialized_; }
    // Asked to deliver on the main thread (it always does; the phone services need asking).
    bool eventsOnMainThread() const { return mainThreadEvents_; }
    int rewardedLoads() const { return rewardedLoads_; }
    // Answers waiting for their time.
    size_t pending() const { return pending_.size(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // Runs `task` from Update once `delay` engine seconds have passed (at the earliest in the
    // next frame).
    void later(float delay, std::function<void()> task);
    // A load answered after loadSeconds with a new Ad, or with why it cannot be had.
    template <class Ad, class Answer>
    void loadLater(const std::string& adUnitId, const char* kind, Answer done);

    struct Task {
        double due;
        std::uint64_t notBeforeFrame;
        std::function<void()> run;
    };
    // Whether a rewarded request made now is filled (draws only while the cap allows one).
    bool fillRewarded();

    std::vector<Task> pending_;
    AdRequestConfiguration configuration_;
    rm::ConsentStatus status_ = rm::ConsentStatus::Unknown;
    bool mainThreadEvents_ = false;
    bool initialized_ = false;
    int rewardedLoads_ = 0;
    unsigned fallbackDraws_ = 0;
};

} // namespace rm

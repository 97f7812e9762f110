#pragma once
// The mobile advertising service as the game uses it: configure, initialise, load rewarded and
// interstitial advertisements. A platform provides one as a scene service
// (scene.setService<AdvertisingService>), the desktop its simulation (services/desktop).
//
// Completions may come later than the call, never inside it: a caller can rely on its own
// state being settled when a completion runs. Once raiseEventsOnMainThread(true) was asked,
// they and every advertisement's notices run on the engine's main thread.
#include "services/ads/AdTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rm {

class RewardedAd;
class InterstitialAd;

class AdvertisingService {
  public:
    virtual ~AdvertisingService() = default;

    virtual void raiseEventsOnMainThread(bool on) = 0;
    // Whether the game is paused while an advertisement covers it (the phone service does this
    // on iOS only; elsewhere it is a no-op).
    virtual void setAppPauseWhileCovered(bool on) = 0;
    virtual void setRequestConfiguration(const AdRequestConfiguration& configuration) = 0;

    using InitializationDone = std::function<void(const std::vector<AdapterStatus>&)>;
    virtual void initialize(InitializationDone done) = 0;

    // Exactly one of the advertisement and the error is set when the load went normally; a
    // service may also answer with neither, which the caller reports as unexpected.
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, const AdError*)>;
    using InterstitialLoaded = std::function<void(std::shared_ptr<InterstitialAd>, const AdError*)>;
    virtual void loadRewardedAd(const std::string& adUnitId, RewardedLoaded done) = 0;
    virtual void loadInterstitialAd(const std::string& adUnitId, InterstitialLoaded done) = 0;

    // Seconds until the service will fill a rewarded request again, where it says (a frequency
    // cap it applies); 0 when it does not say or would now.
    virtual double rewardedAvailableIn() const { return 0; }
};

} // namespace rm

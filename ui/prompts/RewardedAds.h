#pragma once
// The advertising seam of the prompts: what their watch buttons need of the rewarded
// advertisements. The advertising component (AdsManager, services/ads) sits above the user
// interface, which may not call up into it, so the scene assembly puts a small adapter over it on
// the scene as this service:
//
//   class PromptAds final : public RewardedAds {     // in game/, beside the scene assembly
//     public:
//       explicit PromptAds(AdsManager& ads) : ads_(ads) {}
//       bool RewardIsReadyToDisplay() const override { return ads_.RewardIsReadyToDisplay; }
//       Event<bool>& onRewardStatusChange() override { return ads_.onRewardStatusChange; }
//       Event<bool, int>& onRewardGranted() override { return ads_.onRewardGranted; }
//       void ShowRewardAdForDressupItem(int item) override { ads_.ShowRewardAdForDressupItem(item); }
//       void RefetchReward() override { ads_.RefetchReward(); }
//     private:
//       AdsManager& ads_;
//   };
//   scene.setService<RewardedAds>(&promptAds);
//
// and scene.setService<RewardedAds>(nullptr) before the adapter or the advertising component
// goes, so that no prompt reaches into it afterwards. Without the service the watch buttons stay
// unusable, and the first prompt shown says why in the log.
#include "engine/event/Event.h"

namespace rm {

class RewardedAds {
  public:
    virtual ~RewardedAds() = default;

    // A rewarded advertisement is loaded and may be shown.
    virtual bool RewardIsReadyToDisplay() const = 0;
    // Raised when readiness changes (the argument is the new readiness).
    virtual Event<bool>& onRewardStatusChange() = 0;
    // Raised after an advertisement was shown: granted or not, and the diamonds it was worth.
    // The diamonds themselves are credited by the advertising component, not by the listeners.
    virtual Event<bool, int>& onRewardGranted() = 0;
    // Shows the ready advertisement; `item` is the diamonds it is worth.
    virtual void ShowRewardAdForDressupItem(int item) = 0;
    // Asks for a new advertisement to be loaded.
    virtual void RefetchReward() = 0;
    // While none is ready: seconds until the next one is asked for (the network had none, or
    // its frequency cap holds), which the watch buttons show; 0 when that is not known.
    virtual double secondsUntilNextReward() const { return 0; }
};

} // namespace rm

#pragma once
// The prompts' view of rewarded advertising (RewardedAds, declared in ui/prompts because the
// user interface may not reach up into this module) over the game's AdsManager. It sits on the
// advertising object beside AdsManager (AdsSetup puts it there), registers itself as the
// scene's RewardedAds when it wakes and takes itself off again when it goes, so that no prompt
// reaches into a manager that is gone.
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "ui/prompts/RewardedAds.h"

namespace rm {

class AdsManager;

class RewardedAdsBridge : public Component, public RewardedAds {
  public:
    bool RewardIsReadyToDisplay() const override;
    Event<bool>& onRewardStatusChange() override;
    Event<bool, int>& onRewardGranted() override;
    void ShowRewardAdForDressupItem(int item) override;
    void RefetchReward() override;
    double secondsUntilNextReward() const override;

    void Awake() override;
    void OnDestroy() override;

  private:
    AdsManager* ads() const;
    // Stand-ins while no AdsManager lives: nothing is ever raised on them.
    Event<bool> noStatus_;
    Event<bool, int> noGrant_;
};

} // namespace rm

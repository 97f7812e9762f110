#pragma once
// What a watch button says while no video can be had: "Next video in 02:41" in place of its
// caption, counting down, for as long as the rewarded advertising reports a wait (the network
// had no video, or its frequency cap holds; RewardedAds::secondsUntilNextReward). Once the
// wait is over the caption's own text comes back. It sits on the button's object; the caption
// is the button's child "Label".
#include "engine/scene/Component.h"

#include <string>

namespace rm {

namespace ui {
class Label;
}

class WatchButtonWait : public Component {
  public:
    // The localisation key of the waiting text; its {0} is the time left, mm:ss.
    static constexpr const char* kKey = "next_video_in";

    // The caption; found when the component wakes unless set before.
    ui::Label* caption = nullptr;

    // The waiting text for `seconds` in the current language ("Next video in 02:41").
    static std::string WaitingText(int seconds);

    // The seconds shown, or 0 while the caption shows its own text.
    int shownSeconds() const { return shown_; }

    void Awake() override;
    void Update() override;

  private:
    int shown_ = 0;
};

} // namespace rm

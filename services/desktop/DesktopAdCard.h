#pragma once
// What the desktop shows in place of a full-screen advertisement: a card over the whole window
// (its own canvas, above every popup) with a countdown of a few seconds and a close button.
// Closing it early ends the showing without its reward; when the countdown runs out the
// showing is complete and the card goes.
//
// The card is made by open() and destroys itself when the showing ends; `finished` is called
// exactly once, with whether the countdown ran out, unless the card is cancelled first.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class DesktopAdCard : public Component {
  public:
    static constexpr int kSortOrder = 29000; // above popups, below an open drop-down's list
    static constexpr float kDefaultSeconds = 5;

    // `rewarded` only changes the words on the card.
    static DesktopAdCard* open(Scene& scene, bool rewarded, float seconds,
                               std::function<void(bool ranOut)> finished);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelCountdown = nullptr;
    ui::Label* LabelNote = nullptr;
    ui::Button* ButtonClose = nullptr;

    // Seconds of engine time left.
    float remaining() const { return remaining_; }
    // The player closes it: finished(false).
    void OnClickClose();
    // Removes the card without calling `finished` (the advertisement was destroyed).
    void cancel();

    void Update() override;

  private:
    void showRemaining();
    void finish(bool ranOut);

    std::function<void(bool)> finished_;
    float remaining_ = kDefaultSeconds;
    bool rewarded_ = true;
    bool done_ = false;
    int shownSeconds_ = -1;
};

} // namespace rm

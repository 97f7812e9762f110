/*
 * Polls the advertising service each frame and swaps the button's caption for a countdown while a
 * wait is reported. shown_ remembers that the countdown is up, so the caption's own text is put
 * back once, when the wait ends.
 */
#include "ui/prompts/WatchButtonWait.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/localisation/LocalisedLabel.h"
#include "ui/prompts/RewardedAds.h"

#include <cmath>
#include <fmt/format.h>

namespace rm {

// 161 seconds give "02:41"; minutes do not roll over into hours, so 3600 gives "60:00". A missing
// translation leaves the bare time, and one without {0} is shown without a time.
std::string WatchButtonWait::WaitingText(int seconds) {
    const std::string left = fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
    std::string text = LocalisationSystem::GetLocalisedValue(kKey).value_or("{0}");
    if (const size_t at = text.find("{0}"); at != std::string::npos)
        text.replace(at, 3, left);
    return text;
}

void WatchButtonWait::Awake() {
    if (!caption)
        if (GameObject* o = gameObject().find("Label"))
            caption = o->getComponent<ui::Label>();
}

void WatchButtonWait::Update() {
    if (!caption)
        return;
    // Looked up anew each frame, so a service taken off the scene counts as no wait and the
    // caption returns.
    const RewardedAds* ads = scene().service<RewardedAds>();
    const double wait = ads ? ads->secondsUntilNextReward() : 0;
    // Rounded up, so 0.2 seconds left still reads 00:01 and the countdown lasts until the wait is
    // really over.
    const int seconds = wait > 0 ? int(std::ceil(wait)) : 0;
    if (seconds > 0) {
        // Written again whenever it differs, also after a change of language re-labelled it.
        const std::string text = WaitingText(seconds);
        if (caption->text() != text)
            caption->setText(text);
        shown_ = seconds;
    } else if (shown_ > 0) {
        shown_ = 0;
        if (auto* own = caption->gameObject().getComponent<LocalisedLabel>())
            own->SetText();
    }
}

} // namespace rm

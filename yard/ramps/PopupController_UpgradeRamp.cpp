#include "yard/ramps/PopupController_UpgradeRamp.h"

#include "core/model/Ramp.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"

#include <fmt/format.h>
#include <utility>

namespace rm {

PopupController_UpgradeRamp* PopupController_UpgradeRamp::build(GameObject* parent,
                                                                std::function<void()> close) {
    auto [f, c] = skin::buildPopup<PopupController_UpgradeRamp>(parent, "PopupUpgradeRamp",
                                                                skin::FrameStyle::sized(1100, 620));
    if (c)
        c->BuildContent(f, std::move(close));
    return c;
}

void PopupController_UpgradeRamp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::UpgradeRamp, &PopupController_UpgradeRamp::build);
}

void PopupController_UpgradeRamp::SetData(std::shared_ptr<Ramp> ramp, std::function<void(int)> callback,
                                          std::function<void(float)> noMoneyCallback) {
    ramp_ = std::move(ramp);
    Levels levels;
    if (ramp_) {
        // The word stays English in every language, as the ramp's title always has.
        levels.title = fmt::format("{0} {1}", "Upgrade", ramp_->rampName);
        levels.prices = ramp_->prices;
        levels.currencies = ramp_->currencies;
        levels.currentLevel = &ramp_->currentLevel;
    } else {
        log::error("OpenUpgradeRamp: no ramp given");
    }
    Fill(std::move(levels), std::move(callback), std::move(noMoneyCallback));
}

GameObject* OpenUpgradeRamp(std::shared_ptr<Ramp> ramp, std::function<void(int)> callback,
                            std::function<void(float)> noMoneyCallback) {
    return OpenPopup<PopupController_UpgradeRamp>(
        "OpenUpgradeRamp", PopupType::UpgradeRamp,
        [&](PopupController_UpgradeRamp& p) { p.SetData(ramp, callback, noMoneyCallback); });
}

} // namespace rm

#include "yard/ramps/PopupController_BuyRamp.h"

#include "core/model/Ramp.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "ui/popups/PopupsManager.h"
#include "ui/skin/PopupFrame.h"

#include <utility>

namespace rm {

PopupController_BuyRamp* PopupController_BuyRamp::build(GameObject* parent, std::function<void()> close) {
    auto [f, c] =
        skin::buildPopup<PopupController_BuyRamp>(parent, "PopupBuyRamp", skin::FrameStyle::sized(900, 560));
    if (c)
        c->BuildContent(f, std::move(close));
    return c;
}

void PopupController_BuyRamp::Register(PopupsManager& hub) {
    hub.registerPopup(PopupType::BuyRamp, &PopupController_BuyRamp::build);
}

void PopupController_BuyRamp::SetData(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback) {
    ramp_ = std::move(ramp);
    const Ramp empty;
    if (!ramp_)
        log::error("OpenBuyRamp: no ramp given");
    const Ramp& entry = ramp_ ? *ramp_ : empty;
    Fill(entry.rampName, entry.currencies[0], entry.prices[0], std::move(callback));
}

GameObject* OpenBuyRamp(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback) {
    return OpenPopup<PopupController_BuyRamp>("OpenBuyRamp", PopupType::BuyRamp,
                                              [&](PopupController_BuyRamp& p) { p.SetData(ramp, callback); });
}

} // namespace rm

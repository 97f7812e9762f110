#pragma once
// The purchase of a ramp: its name and price, buy or cancel (YardBuyPopup).
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "yard/shared/YardBuyPopup.h"

#include <functional>
#include <memory>

namespace rm {

class PopupsManager;

class PopupController_BuyRamp : public YardBuyPopup {
  public:
    // The template (PopupType::BuyRamp) in the house frame; `close` hides it.
    static PopupController_BuyRamp* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Fills the texts and puts this ramp's callback behind both buttons.
    void SetData(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback);

    const Ramp* ramp() const { return ramp_.get(); }

  private:
    std::shared_ptr<Ramp> ramp_;
};

// Opens the purchase popup for that ramp; returns its root, or null.
GameObject* OpenBuyRamp(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback);

} // namespace rm

#pragma once
// The purchase of a ramp: its name and price, buy or cancel. Either answer goes back to the
// ramp through the callback, which checks the balance; then the popup closes.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;
struct Ramp;

class PopupController_BuyRamp : public Component {
  public:
    // The template (PopupType::BuyRamp) in the house frame; `close` hides it.
    static PopupController_BuyRamp* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelPrice = nullptr;
    ui::Button* BuyButton = nullptr;
    ui::Button* CancelButton = nullptr;

    // Fills the texts and puts this ramp's callback behind both buttons.
    void SetData(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback);
    void OnClickClose();

    const Ramp* ramp() const { return ramp_.get(); }

  private:
    void Answer(bool buy);

    std::shared_ptr<Ramp> ramp_;
    std::function<void(bool)> callback_;
    std::function<void()> close_;
};

// Opens the purchase popup for that ramp; returns its root, or null.
GameObject* OpenBuyRamp(std::shared_ptr<Ramp> ramp, std::function<void(bool)> callback);

} // namespace rm

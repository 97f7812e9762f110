#pragma once
// What the purchase popups of the yard's spots and ramps share: the title with the place's
// name, its price with the currency sprite, buy or cancel. Either answer goes back through the
// callback, whose purchase the action runner tests (and prompts for); then the popup closes. The kind's own
// controller (PopupController_BuyParkingSpot, PopupController_BuyRamp) builds it into its frame and fills it
// from its catalogue entry.
#include "core/model/CurrencyType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>
#include <string>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm::skin {
struct PopupFrame;
}

namespace rm {

class YardBuyPopup : public Component {
  public:
    ui::Label* LabelTitle = nullptr;
    ui::Label* LabelPrice = nullptr;
    ui::Button* BuyButton = nullptr;
    ui::Button* CancelButton = nullptr;

    void OnClickClose();

  protected:
    // The widgets, in the frame the kind's template made; `close` hides the popup.
    void BuildContent(const skin::PopupFrame& frame, std::function<void()> close);
    // "Buy <name>", the price, and this opening's callback behind both buttons.
    void Fill(const std::string& name, CurrencyType currency, int price, std::function<void(bool)> callback);

  private:
    void Answer(bool buy);

    std::function<void(bool)> callback_;
    std::function<void()> close_;
};

} // namespace rm

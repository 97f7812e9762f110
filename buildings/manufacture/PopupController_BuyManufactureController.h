#pragma once
// The manufacture factory's price before it is bought: four building materials held against
// the stock, and the dollars. The buy button can be pressed once every material is held.
#include "buildings/shared/PurchasePanel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_BuyManufactureController : public Component {
  public:
    static PopupController_BuyManufactureController* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* NailsQty = nullptr;
    ui::Label* GlassQty = nullptr;
    ui::Label* BricksQty = nullptr;
    ui::Label* PlasticQty = nullptr;
    ui::Label* MoneyPrice = nullptr;
    ui::Button* BuyButton = nullptr;

    // Draws the price; `callback` is told when the player buys.
    void Open(std::function<void()> callback);
    void SetupPriceUI();
    void OnClickBuy();
    void OnClickClose();

  private:
    PurchasePanel price_;
    std::function<void()> callback_;
    std::function<void()> close_;
};

GameObject* OpenBuyManufactureFactory(std::function<void()> callback);

} // namespace rm

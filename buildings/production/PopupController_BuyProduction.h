#pragma once
// The purchase popup of the water tower (BuyWaterTower) and of the cement factory
// (BuyCementFactory): the four building materials against the stock, the money price against
// the balance, and the buy button, which can be pressed once every material is held.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <functional>
#include <vector>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;
class ProductionController;

class PopupController_BuyProduction : public Component {
  public:
    static PopupController_BuyProduction* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* LabelTitle = nullptr;
    // NailsQty, GlassQty, BricksQty, StoneQty.
    std::vector<ui::Label*> MaterialLabels;
    ui::Label* MoneyPrice = nullptr;
    ui::Button* BuyButton = nullptr;

    void Open(ProductionController& building);
    void SetupPriceUI();
    void OnClickBuy();
    void Close();
    void OnClickClose() { Close(); }

  private:
    WeakRef<ProductionController> building_;
    std::function<void()> close_;
};

GameObject* OpenBuyProductionPopup(ProductionController& building);

} // namespace rm

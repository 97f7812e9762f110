#pragma once
// The repair institute's price before it is bought: the five building materials held against
// the stock, each as "needed/held" in green or red, and the dollars. The buy button can be
// pressed once every material is held; the money is the purchase's own test.
#include "buildings/shared/PurchasePanel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "yard/institute/RepairInstituteManager.h"

#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_BuyRepairInstitute : public Component {
  public:
    using Callback = std::function<void(RepairInstituteManager::RepairInstituteAction)>;

    static PopupController_BuyRepairInstitute* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* CementQty = nullptr;
    ui::Label* NailsQty = nullptr;
    ui::Label* GlassQty = nullptr;
    ui::Label* BricksQty = nullptr;
    ui::Label* StoneQty = nullptr;
    ui::Label* MoneyPrice = nullptr;
    ui::Button* BuyButton = nullptr;
    GameObject* PriceContainer = nullptr;

    // Draws the price; `callback` hears BuyInstitute when the player buys.
    void Open(Callback callback);
    void SetupPriceUI();
    void OnClickBuy();
    void OnClickClose();

  private:
    PurchasePanel price_;
    Callback _callback;
    std::function<void()> close_;
};

GameObject* OpenBuyRepairInstitute(PopupController_BuyRepairInstitute::Callback callback);

} // namespace rm

#pragma once
// The solar panels' popup: before the purchase the price (five building materials held against
// the stock, and the dollars), afterwards the panels' level and the energy they store. One
// button buys or collects. While it is open it follows the panels' stored energy through the
// event the panels raise on every tick and collection.
#include "buildings/shared/PurchasePanel.h"
#include "buildings/solar/SolarPanelsController.h"
#include "engine/event/Connection.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/localisation/LanguageSubscription.h"

#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;
struct SolarPanelsModel;

class PopupController_SolarPanels : public Component {
  public:
    using Action = SolarPanelsController::SolarPanelAction;

    // The template (PopupType::SolarPanels) in the house frame; `close` hides it.
    static PopupController_SolarPanels* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    GameObject* PriceContainer = nullptr;
    ui::Label* ConcreteQty = nullptr;
    ui::Label* NailsQty = nullptr;
    ui::Label* GlassQty = nullptr;
    ui::Label* BricksQty = nullptr;
    ui::Label* PlasticQty = nullptr;
    ui::Label* MoneyPrice = nullptr;
    GameObject* PanelsContainer = nullptr;
    ui::Label* LabelLevel = nullptr;
    ui::Label* LabelCollected = nullptr;
    ui::Button* BuyButton = nullptr;
    ui::Label* BuyButtonLabel = nullptr;

    std::shared_ptr<SolarPanelsModel> solarPanelsModel;

    void Open(std::shared_ptr<SolarPanelsModel> model, std::function<void(Action)> callback,
              Event<int>& collectedChanged);
    // Buys when not bought, collects when bought.
    void OnClickBuy();
    void OnClickCollect();
    void OnCollectedEnergyChanged(int collected);
    void OnClickClose();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Show();
    void SetupPanelsUI();
    void SetupPriceUI();

    PurchasePanel price_;
    std::function<void(Action)> callback_;
    Connection collected_;
    std::function<void()> close_;
    LanguageSubscription language_;
};

// Opens the popup on that record; returns its root, or null.
GameObject* OpenSolarPanels(std::shared_ptr<SolarPanelsModel> model,
                            std::function<void(SolarPanelsController::SolarPanelAction)> callback,
                            Event<int>& collectedChanged);

} // namespace rm

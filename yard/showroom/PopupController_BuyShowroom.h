#pragma once
// The showroom's price before it is bought: five building materials held against the stock, and
// the dollars. The buy button can be pressed once every material is held; whether the money
// suffices is the purchase's own test, which opens the money prompt when it does not.
#include "buildings/shared/BuildingPrice.h"
#include "buildings/shared/PurchasePanel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "yard/showroom/ShowRoomController.h"

#include <array>
#include <functional>

namespace rm::ui {
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

namespace showroom {

inline constexpr std::array<BuildingMaterial, 5> kMaterials = {{{WarehouseItemsEnum::Cement, 80},
                                                                {WarehouseItemsEnum::Nail, 500},
                                                                {WarehouseItemsEnum::Glass, 135},
                                                                {WarehouseItemsEnum::Brick, 80},
                                                                {WarehouseItemsEnum::Stone, 50}}};
inline constexpr int kPrice = 120000;
inline constexpr BuildingPrice kBuildingPrice{kMaterials, kPrice};

} // namespace showroom

class PopupController_BuyShowroom : public Component {
  public:
    using Callback = std::function<void(ShowRoomController::ShowroomAction, int)>;

    static PopupController_BuyShowroom* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    GameObject* PriceContainer = nullptr;
    ui::Label* CementQty = nullptr;
    ui::Label* NailsQty = nullptr;
    ui::Label* GlassQty = nullptr;
    ui::Label* BricksQty = nullptr;
    ui::Label* StoneQty = nullptr;
    ui::Label* MoneyPrice = nullptr;
    ui::Button* BuyButton = nullptr;

    // Draws the price; `callback` is told (BuyShowroom, the dollars) when the player buys.
    void Open(Callback callback);
    void SetupPriceUI();
    void OnClickBuy();
    void OnClickClose();

  private:
    PurchasePanel price_;
    Callback _callback;
    std::function<void()> close_;
};

GameObject* OpenBuyShowroom(PopupController_BuyShowroom::Callback callback);

} // namespace rm

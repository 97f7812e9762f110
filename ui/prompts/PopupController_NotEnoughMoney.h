#pragma once
// The prompt every purchase opens when the money does not reach: what the player has, what it
// costs and what is missing, with two ways out: exchanging diamonds for money, or going to the
// parts-sales building to sell parts.
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string_view>

namespace rm::ui {
class BaseController;
class Button;
class Label;
} // namespace rm::ui

namespace rm {

class PopupController_NotEnoughMoney : public Component {
  public:
    // The parts-sales building's world object, found by this name when the scene assembly has
    // not handed the building over itself.
    static constexpr std::string_view kSellVehiclePartsObject = "SellVehicleParts";

    // The template: the popup under `parent` in the house frame; returns its controller, whose
    // object is the popup's root.
    static PopupController_NotEnoughMoney* build(GameObject* parent, std::function<void()> close);

    // "You have $12.50", "Cost $20.00", "Missing $7.50".
    ui::Label* YourMoney = nullptr;
    ui::Label* CostMoney = nullptr;
    ui::Label* MissingMoney = nullptr;
    ui::Button* SellVehiclesParts = nullptr;
    ui::Button* ButtonConvertDiamonds = nullptr;
    ui::Button* ButtonCancel = nullptr;
    ui::Button* ButtonClose = nullptr;

    // The building the sell button taps for the player; unset, it is looked up by name.
    WeakRef<ui::BaseController> SellVehiclePartsBuilding;

    void Open(double yourMoney, float costMoney);

    // Closes this prompt and opens the diamond exchange.
    void OnClickConvertDiamonds();
    // Closes every cached popup and taps the parts-sales building, which opens its popup.
    void OnClickSellVehiclesParts();
    void OnClickCancel();

  private:
    std::function<void()> close_;
    ui::BaseController* FindSellVehiclePartsBuilding();
};

// Opens the prompt (PopupType::NotEnoughMoney) with the player's money and the cost; returns the
// popup's root, or null when it could not be opened.
GameObject* OpenNotEnoughMoney(double yourMoney, float costMoney);

} // namespace rm

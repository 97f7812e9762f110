#pragma once
// The vehicle on the small truck: what it is and costs, what it may bring in parts and
// repaired, how long it takes apart, the energy, and the parking-spot level it needs in stars.
// Buy, skip, or pay diamonds to keep the truck longer (not offered for a vehicle ordered with
// diamonds). Each answer goes back to the truck, which decides whether the popup closes; the
// close button only hides it.
#include "core/Forward.h"
#include "core/model/VehicleDeliveryAction.h"
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"
#include "ui/skin/VehicleDetails.h"

#include <array>
#include <functional>
#include <memory>

namespace rm::ui {
class Button;
class Image;
class Label;
} // namespace rm::ui

namespace rm {

class PopupsManager;

class PopupController_BuyVehicle : public Component {
  public:
    static PopupController_BuyVehicle* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* VehicleTitle = nullptr;
    ui::Label* VehiclePrice = nullptr;
    ui::Label* VehicleMaxSellPrice = nullptr;
    ui::Label* ProcessingTime = nullptr;
    ui::Label* EnergyNeeded = nullptr;
    ui::Label* RepairedMaxPrice = nullptr;
    ui::Label* ProlongCost = nullptr;
    ui::Image* VehicleImage = nullptr;
    ui::Image* DetachedVehicleImage = nullptr;
    ui::Image* RepairedVehicleImage = nullptr;
    std::array<ui::Image*, 3> stars{};
    ui::Button* ButtonBuy = nullptr;
    ui::Button* ButtonSkip = nullptr;
    ui::Button* ButtonProlong = nullptr;

    void Open(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject,
              std::function<void(VehicleDeliveryAction)> callback);
    void OnClickBuy();
    void OnClickSkip();
    void OnClickProlong();
    void OnClickClose();

    const VehicleModel* vehicleModel() const { return vehicleModel_.get(); }

  private:
    void Answer(VehicleDeliveryAction action);

    std::shared_ptr<VehicleModel> vehicleModel_;
    GameObject* vehicleObject_ = nullptr;
    std::function<void(VehicleDeliveryAction)> callback_;
    std::function<void()> close_;
    skin::VehicleDetails details_;
};

// Opens the buy-vehicle popup for the offer on the truck; returns its root, or null.
GameObject* OpenBuyVehicle(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject,
                           std::function<void(VehicleDeliveryAction)> callback);

} // namespace rm

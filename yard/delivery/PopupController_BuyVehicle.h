#pragma once
// The vehicle on the small truck: what it is and costs, what it may bring in parts and
// repaired, how long it takes apart, the energy, and the parking-spot level it needs in stars.
// Below the figures, what the vehicle asks of the yard (a spot of its level, a ramp of its
// level, the energy to take it apart), each green when the player has it and red when not, and
// a warning when no ramp the player owns could take it apart: bought anyway, it would hold a
// spot until a ramp of its level is bought.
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
    ui::Label* RequirementSpot = nullptr;
    ui::Label* RequirementRamp = nullptr;
    ui::Label* RequirementEnergy = nullptr;
    ui::Label* CannotDismantle = nullptr;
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

    // What the yard offers a vehicle now: the highest level among the owned spots and among
    // the owned ramps (-1 when none is owned), and the company's energy.
    struct Yard {
        int spotLevel = -1;
        int rampLevel = -1;
        int energy = 0;
    };
    static Yard CurrentYard();

  private:
    void Answer(VehicleDeliveryAction action);
    void ShowRequirements(const Vehicle& v, const Yard& yard);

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

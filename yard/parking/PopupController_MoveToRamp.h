#pragma once
// The offer to lift a parked vehicle onto a ramp: what it is, what it cost, what it may bring
// in parts and repaired, how long it takes apart, the energy, and the ramp level it needs in
// stars. Move leaves the popup open (a move that succeeds closes every popup; one that fails
// leaves this one under its message); cancel closes it.
#include "core/Forward.h"
#include "core/model/ParkingSpotActions.h"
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

class PopupController_MoveToRamp : public Component {
  public:
    // The template (PopupType::MoveToRamp) in the house frame; `close` hides it.
    static PopupController_MoveToRamp* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    ui::Label* VehicleTitle = nullptr;
    ui::Label* VehiclePrice = nullptr;
    ui::Label* VehicleMaxSellPrice = nullptr;
    ui::Label* VehicleProcessingTime = nullptr;
    ui::Label* VehicleEnergyNeeded = nullptr;
    ui::Label* RepairedMaxPrice = nullptr;
    ui::Image* VehicleImage = nullptr;
    ui::Image* DetachedVehicleImage = nullptr;
    ui::Image* RepairedVehicleImage = nullptr;
    std::array<ui::Image*, 3> stars{};
    ui::Button* ButtonMove = nullptr;
    ui::Button* ButtonCancel = nullptr;

    void SetData(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject, int parkingSpotId,
                 std::function<void(ParkingSpotActions)> callback);
    void OnClickMove();
    void OnClickCancel();
    void OnClickClose() { OnClickCancel(); }

    int parkingSpotId() const { return parkingSpotId_; }

  private:
    std::shared_ptr<VehicleModel> vehicleModel_;
    GameObject* vehicleObject_ = nullptr;
    int parkingSpotId_ = 0;
    std::function<void(ParkingSpotActions)> callback_;
    std::function<void()> close_;
    skin::VehicleDetails details_;
};

// Opens the move-to-ramp popup for the vehicle on that spot; returns its root, or null.
GameObject* OpenMoveToRamp(std::shared_ptr<VehicleModel> vehicleModel, GameObject* vehicleObject,
                           int parkingSpotId, std::function<void(ParkingSpotActions)> callback);

} // namespace rm

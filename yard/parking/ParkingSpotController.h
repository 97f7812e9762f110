#pragma once
// One parking spot of the yard. A tap buys it, upgrades it or, while it holds a vehicle,
// offers to move the vehicle to a ramp; each by its own popup, whose answer comes back to the
// handlers below. A spot not owned is dimmed and shows its buy button once the company's level
// reaches the spot's; the parked vehicle's picture sits under the spot.
//
// The catalogue entry is the game state's (DataManager::ParkingSpotEntries) of the id in the
// object's name ("ParkingSpot3" takes id 3) unless set before the spot starts.
#include "core/DataManagerParking.h"
#include "core/Forward.h"
#include "core/model/ParkingSpotActions.h"
#include "engine/core/Math.h"
#include "engine/event/Connection.h"
#include "ui/world/BaseController.h"

#include <functional>
#include <memory>

namespace rm {

class ParkingSpotController : public ui::BaseController, public IParkingSpotObject {
  public:
    static constexpr float kNotOwnedAlpha = 0.3f;
    static constexpr float kPictureScale = 0.06f;
    // Spots other than the first are drawn with a deeper bay: the picture sits higher.
    static constexpr float kPictureYOtherSpots = 0.27f;

    // The factory the yard loader takes for "ParkingSpotController".
    static Component* Create(GameObject& object);

    std::shared_ptr<ParkingSpot> parkingSpot;
    std::shared_ptr<ParkingSlotModel> parkingSlotModel;
    std::shared_ptr<VehicleModel> vehicleModel;
    GameObject* vehicleObject = nullptr;
    bool owned = false;
    GameObject* BuyButton = nullptr;
    Vec3 vehicleLocalPosition{0.1f, 0.09f, 0.0054f};

    // Stores the record and copies its Level into the entry's currentLevel.
    void SetModel(std::shared_ptr<ParkingSlotModel> model);
    // In memory only: the record's vehicle fields follow; the caller stores them.
    void AddVehicle(std::shared_ptr<VehicleModel> vm) override;
    void RemoveVehicle() override;
    // The picture of a vehicle read back from the save, under the spot.
    void InstanciateVehicle();
    std::shared_ptr<VehicleModel> GetVehicleModel() const override { return vehicleModel; }

    // The look at start from the save: owned spots in full colour with their vehicle, others
    // dimmed; the buy button by level. Runs once when the spot starts; the yard restore may
    // call it earlier, and a second call only redraws. Throws DbError when the spot's row
    // cannot be read, so that the restore stops rather than offer an owned spot for sale.
    void Restore();
    // Shows the buy button of a spot not owned once `level` reaches the spot's.
    void OnLevelRaised(int level);

    void OnClick() override;
    void ShowPopup();

    // The popups' answers.
    void OnPurchase(bool buy);
    void OnUpgrade(int level);
    void OnMove(ParkingSpotActions action);

    // IParkingSpotObject
    ParkingSpot* GetParkingSpot() const override { return parkingSpot.get(); }
    bool IsOwned() const override { return owned; }
    ParkingSlotModel* GetParkingSlotModel() const override { return parkingSlotModel.get(); }
    void SetVehicleObject(GameObject* picture) override { vehicleObject = picture; }
    Vec3 VehiclePictureLocalPosition() const override;
    GameObject& SpotObject() override { return gameObject(); }
    int SpotSortingOrder() const override;

    void InitAwake() override;
    void InitStart() override;
    void Update() override;
    void OnDestroy() override;

  private:
    bool ResolveEntry();
    void SetOwnedLook(bool isOwned);
    int CompanyLevel() const;
    std::function<void(int)> UpgradeCallback();
    std::function<void(float)> NoMoneyCallback();

    Color lookColor_ = Color::white();

    bool restored_ = false;
    Connection levelRaised_;
};

} // namespace rm

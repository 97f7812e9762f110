#pragma once
// What the parking operations of DataManager (core/DataManagerParking.cpp) need from the yard's
// world objects and from the popups. The game state sits below the yard and the interface, so
// it never names ParkingSpotController or RampController, nor opens a popup itself: the spots
// and ramps implement these faces, and the yard hands the hub its notices.
//
// The spots and ramps are found in the scene, in the order of its tree (ParkingSpot1, 2, ...),
// every time they are asked for: a spot made or removed later is never missed or kept.
#include "core/Forward.h"
#include "engine/core/Math.h"
#include "engine/scene/Forward.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace rm {

// A parking spot of the yard, as the game state sees it.
class IParkingSpotObject {
  public:
    virtual ~IParkingSpotObject() = default;

    // The catalogue entry; null on a spot the scene did not give one.
    virtual ParkingSpot* GetParkingSpot() const = 0;
    virtual bool IsOwned() const = 0;
    // The record of an owned spot, or null.
    virtual ParkingSlotModel* GetParkingSlotModel() const = 0;
    virtual std::shared_ptr<VehicleModel> GetVehicleModel() const = 0;
    // The record's two vehicle fields follow the vehicle in memory; the caller writes them.
    virtual void AddVehicle(std::shared_ptr<VehicleModel> vm) = 0;
    virtual void RemoveVehicle() = 0;
    // The parked vehicle's picture (set after AddVehicle when the picture arrives with it).
    virtual void SetVehicleObject(GameObject* picture) = 0;
    // Where a picture sits under this spot, the catalogue id rule already applied.
    virtual Vec3 VehiclePictureLocalPosition() const = 0;
    // The spot's own object (the picture's parent) and its sorting order.
    virtual GameObject& SpotObject() = 0;
    virtual int SpotSortingOrder() const = 0;
};

// A ramp of the yard, as the parking moves see it. The ramp's own world object implements it.
class IRampObject {
  public:
    virtual ~IRampObject() = default;

    virtual bool IsOwned() const = 0;
    // The catalogue entry; null on a ramp the scene did not give one.
    virtual Ramp* GetRamp() const { return nullptr; }
    // The record of an owned ramp (RampId, Level), or null.
    virtual RampModel* GetRampModel() const = 0;
    virtual std::shared_ptr<VehicleModel> GetVehicleModel() const = 0;
    // Takes the vehicle and its picture (already placed under the ramp) off a parking spot.
    virtual void AddVehicleFromParkingSpot(std::shared_ptr<VehicleModel> vm, GameObject* picture) = 0;
    // Clears the ramp in memory; the caller stores the empty row (DataManager::RemoveVehicleFromRamp).
    virtual void RemoveVehicle() = 0;
    virtual GameObject& RampObject() = 0;
    virtual int RampSortingOrder() const = 0;
};

// The choice among spots or ramps: `use` is the free one of the lowest sufficient level, or
// null; `tooLow` the free one of the highest insufficient level, which only decides the
// message when there is nothing to use. The first in scene order wins ties.
template <class T> struct YardChoice {
    T* use = nullptr;
    T* tooLow = nullptr;
    // Index 0 and 1, as the two entries are numbered elsewhere.
    std::array<T*, 2> entries() const { return {use, tooLow}; }
};

// How a move tells the player why it did not happen and tidies the screen after it did. Set
// by the yard (yard/parking/ParkingSetup.h); a hub without them logs the message instead.
struct ParkingNotices {
    // The general-message popup; both are keys of the translation table, looked up by the
    // yard in the player's language ("no_energy_move_to_ramp", "warning").
    std::function<void(const std::string& messageKey, const std::string& titleKey)> showMessage;
    std::function<void()> closeAllPopups;
    std::function<void(int step)> openTutorial;
};

} // namespace rm

#pragma once
// The purchase of a parking spot: its name and price, buy or cancel (YardBuyPopup).
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "yard/shared/YardBuyPopup.h"

#include <functional>
#include <memory>

namespace rm {

class PopupsManager;

class PopupController_BuyParkingSpot : public YardBuyPopup {
  public:
    // The template (PopupType::BuyParkingSpot) in the house frame; `close` hides it.
    static PopupController_BuyParkingSpot* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Fills the texts and puts this parkingSpot's callback behind both buttons.
    void SetData(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(bool)> callback);

    const ParkingSpot* parkingSpot() const { return parkingSpot_.get(); }

  private:
    std::shared_ptr<ParkingSpot> parkingSpot_;
};

// Opens the purchase popup for that parkingSpot; returns its root, or null.
GameObject* OpenBuyParkingSpot(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(bool)> callback);

} // namespace rm

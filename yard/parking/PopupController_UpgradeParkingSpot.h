#pragma once
// The upgrade of a parking spot, levels 1 to 3 (YardUpgradePopup).
#include "core/Forward.h"
#include "engine/scene/Forward.h"
#include "yard/shared/YardUpgradePopup.h"

#include <functional>
#include <memory>

namespace rm {

class PopupsManager;

class PopupController_UpgradeParkingSpot : public YardUpgradePopup {
  public:
    // The template (PopupType::UpgradeParkingSpot) in the house frame; `close` hides it.
    static PopupController_UpgradeParkingSpot* build(GameObject* parent, std::function<void()> close);
    static void Register(PopupsManager& hub);

    // Fills the popup for the entry's currentLevel. `callback` gets the level to upgrade to,
    // once the balance is known to reach; `noMoneyCallback` gets a dollar price the money
    // does not reach (a diamond shortfall opens its prompt here).
    void SetData(std::shared_ptr<ParkingSpot> parkingSpot, std::function<void(int)> callback,
                 std::function<void(float)> noMoneyCallback);

  private:
    std::shared_ptr<ParkingSpot> parkingSpot_;
};

// Opens the upgrade popup for that parkingSpot; returns its root, or null.
GameObject* OpenUpgradeParkingSpot(std::shared_ptr<ParkingSpot> parkingSpot,
                                   std::function<void(int)> callback,
                                   std::function<void(float)> noMoneyCallback);

} // namespace rm

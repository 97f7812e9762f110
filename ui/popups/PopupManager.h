#pragma once
// The older popup hub with its five kinds (LegacyPopupType: BuyParkingSpot 0, UpgradeParkingSpot
// 1, Feedback 2, GeneralMessage 3, MoveToRamp 4). It runs the same mechanism as PopupsManager
// with its own single instance, cache and templates; nothing in the game opens popups through
// it any more, but a scene may still carry one. Its open operations for the parking-spot
// popups are added by their feature the way PopupsManager.h shows.
#include "ui/popups/PopupHubComponent.h"
#include "ui/popups/PopupType.h"

namespace rm {

class PopupManager : public PopupHubComponent<PopupManager, LegacyPopupType> {
  public:
    PopupManager();
};

} // namespace rm

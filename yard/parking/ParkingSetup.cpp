#include "yard/parking/ParkingSetup.h"

#include "core/DataManager.h"
#include "engine/core/Log.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"
#include "yard/parking/PopupController_BuyParkingSpot.h"
#include "yard/parking/PopupController_MoveToRamp.h"
#include "yard/parking/PopupController_UpgradeParkingSpot.h"

#include <string>

namespace rm {

void RegisterParkingPopups(PopupsManager& popups) {
    PopupController_BuyParkingSpot::Register(popups);
    PopupController_UpgradeParkingSpot::Register(popups);
    PopupController_MoveToRamp::Register(popups);
}

void InstallParkingNotices(DataManager& hub) {
    hub.parkingNotices.showMessage = [](const std::string& messageKey, const std::string& titleKey) {
        PopupsManager* popups = PopupsManager::instance();
        if (!popups) {
            log::warn("Parking: {} (there is no PopupsManager in the scene)", messageKey);
            return;
        }
        popups->OpenGeneralMessage(Loc(messageKey), Loc(titleKey));
    };
    hub.parkingNotices.closeAllPopups = [] {
        if (PopupsManager* popups = PopupsManager::instance())
            popups->CloseAll();
    };
    hub.parkingNotices.openTutorial = [](int step) {
        if (PopupsManager* popups = PopupsManager::instance())
            popups->OpenTutorial(step);
    };
}

} // namespace rm

#include "buildings/press/PressSetup.h"

#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"
#include "buildings/press/PopupController_VehiclePress.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "engine/time/WallClock.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "ui/popups/PopupsManager.h"

#include <string>

namespace rm {

void RegisterPressPopups(PopupsManager& popups) {
    PopupController_VehiclePress::Register(popups);
    PopupController_NotEnoughSpaceInVehiclePressBuilding::Register(popups);
}

void InstallPressNotifications(DataManager& hub) {
    hub.schedulePressJobNotification = [](const std::string& key, const std::string& title,
                                          const std::string& body, int secondsFromNow) {
        VxNotificationsConsole* console = VxNotificationsConsole::instance();
        if (!console) {
            Utils::DebugMessage(key + " runs without a notification (no notifications in this scene)");
            return;
        }
        const LocalDateTime due = WallClock::fromSeconds(WallClock::nowSeconds() + secondsFromNow);
        console->SendNotificationWithId(title, body, due, StableTextHash(key));
    };
    hub.cancelPressJobNotification = [](const std::string& key) {
        if (VxNotificationsConsole* console = VxNotificationsConsole::instance())
            console->CancelNotificationByModelId(StableTextHash(key));
    };
}

} // namespace rm

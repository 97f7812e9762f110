#include "buildings/press/PressSetup.h"

#include "buildings/press/CarBalerController.h"
#include "buildings/press/PopupController_NotEnoughSpaceInVehiclePressBuilding.h"
#include "buildings/press/PopupController_VehiclePress.h"
#include "core/DataManager.h"
#include "core/Utils.h"
#include "core/actions/ShortfallPrompts.h"
#include "core/press/PressJobNotification.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "services/notifications/StableTextHash.h"
#include "services/notifications/VxNotificationsConsole.h"
#include "services/notifications/VxNotificationsManager.h"
#include "ui/features/Feature.h"
#include "ui/localisation/LocalisedString.h"
#include "ui/popups/PopupsManager.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace rm {

Feature PressFeature() {
    Feature f;
    f.name = "press";
    f.controllers = {{"CarBalerController", &CarBalerController::Create}};
    f.popups = [](PopupsManager& popups) {
        PopupController_VehiclePress::Register(popups);
        PopupController_NotEnoughSpaceInVehiclePressBuilding::Register(popups);
        SetShortfallPrompt(Shortfall::PressSpace,
                           [](const ActionCheck&) { OpenNotEnoughSpaceInVehiclePressBuilding(); });
    };
    f.sounds = {CarBalerController::kPressSound};
    f.stateKeys = [](Scene& scene) -> driver::StateKeys::Table {
        return {{"press", [&scene]() -> nlohmann::ordered_json {
                     CarBalerController* press = scene.findObjectOfType<CarBalerController>(true);
                     return press ? press->DriverState() : nullptr;
                 }}};
    };
    return f;
}

void InstallPressNotifications(DataManager& hub) {
    hub.schedulePressJobNotification = [](const std::string& key, const std::string& titleKey,
                                          const std::string& body, int secondsFromNow) {
        VxNotificationsConsole* console = VxNotificationsConsole::instance();
        if (!console) {
            Utils::DebugMessage(key + " runs without a notification (no notifications in this scene)");
            return;
        }
        const LocalDateTime due = WallClock::fromSeconds(WallClock::nowSeconds() + secondsFromNow);
        // Marked to come back: the manager cancels whatever the service holds each time the
        // game returns to the front, and a job's only notification must survive the player's
        // first look at another window (and a restart) for as long as the job runs.
        console->SendNotificationWithId(Loc(titleKey), body, due, StableTextHash(key), std::nullopt, true,
                                        PressJobNotification::Data(key));
    };
    hub.cancelPressJobNotification = [](const std::string& key) {
        VxNotificationsConsole* console = VxNotificationsConsole::instance();
        if (!console)
            return;
        // The desktop game keeps running behind other windows, and an open press popup finishes
        // its job on its own clock at the moment the notification falls due: that is the news
        // the notification carries, so it is left to the service. Coming back to the front
        // clears it anyway.
        if (console->manager && !console->manager->inForeground())
            return;
        console->CancelNotificationByModelId(StableTextHash(key));
    };
}

} // namespace rm

#include "services/settings/SettingsHandOver.h"

#include "services/settings/Settings.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/PopupController_Settings.h"

namespace rm {

void HandOverSettings(const Settings& settings) {
    PopupController_Settings::deletionService = {settings.analyticsInstallationsUrl,
                                                 settings.analyticsProjectId, settings.analyticsWebApiKey};
    if (PopupsManager* popups = PopupsManager::instance())
        popups->feedbackAddress = settings.feedbackAddress;
}

} // namespace rm

#pragma once
// The scene assembly's one call for the popups of this folder: registers the templates of the
// settings and the age-consent popups with the hub.
//
//   RegisterSettingsPopups(*popups);
//   hub->mixerLevelsStage = MixerLevels::FirstFrameStage(scene);
//   PopupController_Settings::deletionService = {settings.analyticsInstallationsUrl,
//                                                settings.analyticsProjectId, settings.analyticsWebApiKey};
namespace rm {

class PopupsManager;

void RegisterSettingsPopups(PopupsManager& popups);

} // namespace rm

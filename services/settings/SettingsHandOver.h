#pragma once
// The user interface sits below this module and does not read the settings file itself: the
// scene assembly hands each part the values it needs, after the settings are loaded and the
// popup hub exists.
//
//   Settings::current() = Settings::load(Paths::current().settingsFile());  // SettingsError
//   ...
//   HandOverSettings(Settings::current());
//
// Today that is the deletion request of the settings popup and the feedback address of the
// popup hub. (The prompts' store page is PromptSettings, which the scene assembly fills from
// Settings::storePage.)
namespace rm {

struct Settings;

void HandOverSettings(const Settings& settings);

} // namespace rm

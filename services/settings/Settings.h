#pragma once
// The game's settings: the addresses of the online services, the keys and project number they
// need, and the advertisement identifiers. They come from
// $XDG_CONFIG_HOME/rustmere/settings.json (or --settings FILE), a JSON object whose members are
// named as the fields below; every member may be left out. An address left out or empty keeps
// its service off (said once, at load).
//
//   {
//     "backendUrl": "https://api.rustmere.example",
//     "manifestUrl": "https://rustmere.example/rustmere.json",
//     "storePage": "https://rustmere.example/store",
//     "feedbackAddress": "help@rustmere.example",
//     "analyticsInstallationsUrl": "https://installations.example",
//     "analyticsProjectId": "123456789",
//     "analyticsWebApiKey": "...",
//     "rewardedAdUnitAndroid": "...", "rewardedAdUnitIos": "...", "interstitialAdUnit": "...",
//     "adTestDeviceIds": ["..."],
//     "rewardedAdFillRate": 0.8, "rewardedAdMinSeconds": 180, "rewardedAdsPerDay": 20
//   }
//
// The app loads the file into current() at start. The user interface sits below this module
// and does not read it: the scene assembly hands each popup the few values it needs
// (HandOverSettings).
#include <filesystem>
#include <string>
#include <vector>

namespace rm {

struct Settings {
    // Base address of the game's backend (sign-in, cloud user data).
    std::string backendUrl;
    // Full address of the version manifest.
    std::string manifestUrl;
    // The game's page in the store, opened by the rating and update prompts.
    std::string storePage = "https://play.google.com/store/apps/details?id=com.rustmere.game";
    // Where the player's feedback e-mail goes.
    std::string feedbackAddress;
    // Base address of the analytics backend's installations service (the data deletion
    // request), with the project number and the web key it needs.
    std::string analyticsInstallationsUrl;
    std::string analyticsProjectId;
    std::string analyticsWebApiKey;
    // Rewarded and interstitial advertisement units. They default to the advertising
    // service's published sample units, which serve test advertisements only: a build that
    // should earn money sets its own.
    std::string rewardedAdUnitAndroid = "ca-app-pub-3940256099942544/5224354917";
    std::string rewardedAdUnitIos = "ca-app-pub-3940256099942544/1712485313";
    std::string interstitialAdUnit = "ca-app-pub-3940256099942544/1033173712";
    // Devices that are always served test advertisements.
    std::vector<std::string> adTestDeviceIds;
    // The desktop's simulated advertising network: the share of rewarded requests it fills,
    // the least seconds between two rewards and the most rewards in one local day (0 for
    // either: no cap), so that a video is a help and not a stream of diamonds.
    double rewardedAdFillRate = 0.8;
    double rewardedAdMinSeconds = 180;
    int rewardedAdsPerDay = 20;

    // The file these came from; empty for the built-in defaults.
    std::filesystem::path source;

    // The settings of this run: the defaults until the app loads its file into it.
    static Settings& current() {
        static Settings s;
        return s;
    }

    // Reads a settings file. A file that does not exist gives the defaults (one line says
    // so); one that cannot be read, is not valid JSON (the message names the file and the
    // line), is not an object, has a member of the wrong kind, an address that is not
    // http(s) or a number out of its range throws SettingsError. A member the game does not
    // know is warned about and ignored. Each service whose address is unset is named in one
    // log line.
    static Settings load(const std::filesystem::path& file);
};

} // namespace rm

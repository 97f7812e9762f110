#pragma once
// The settings popup: the main sound, music and sound-effect switches, the music volume, the
// language, quitting the game, and the request to delete what the analytics backend keeps
// about this installation. Every choice is stored in the preferences the moment it is made.
//
// First start (the first time it is shown): the switches and the slider are set from the
// preferences and the mixer follows them (the saved music volume reaches the mixer here for
// the first time); only then are the handlers connected, so that showing the saved choices
// stores nothing. The analytics backend is checked and asked for this installation's
// identifier, which the popup shows when it arrives.
//
// The analytics backend is the scene's AnalyticsService, the web requests go through the
// scene's WebRequests, the quit through its AppServices; the deletion request's address, project
// number and web key are the class-wide `deletionService`, which the scene assembly fills from
// the settings file (an unset address keeps the request from being sent; the player is told).
#include "engine/scene/Component.h"
#include "engine/scene/Forward.h"

#include <string>

namespace rm {

class AudioMixer;
struct WebResponse;

namespace ui {
class Button;
class Dropdown;
class Label;
class Slider;
class Toggle;
} // namespace ui

// Opens the settings popup (the status bar's settings button); its root, or null.
GameObject* OpenSettings();

class PopupController_Settings : public Component {
  public:
    // The installations service of the analytics backend.
    struct DeletionService {
        std::string url;       // base address; empty: the request is not sent
        std::string projectId; // the backend's project number
        std::string webApiKey;
    };
    static inline DeletionService deletionService;

    static constexpr const char* kDeleteTitle = "Delete Data";
    static constexpr const char* kDeleteSent = "User data deletion request sent successfully.";
    static constexpr const char* kDeleteFailed = "Error sending user data deletion request: ";
    static constexpr const char* kIdPrefix = "Firebase Installation ID: ";

    // The template: the popup under `parent`, hidden, with this controller on its root.
    static PopupController_Settings* build(GameObject* parent);

    ui::Dropdown* LanguageDropdown = nullptr;
    ui::Label* LabelFirebaseID = nullptr;
    AudioMixer* audioMixer = nullptr; // the scene's; found when the popup wakes
    ui::Toggle* mainSoundToggle = nullptr;
    ui::Toggle* musicToggle = nullptr;
    ui::Toggle* inGameSoundsToggle = nullptr;
    ui::Slider* volumeSlider = nullptr;
    ui::Button* ButtonClose = nullptr;
    ui::Button* ButtonCloseGame = nullptr;
    ui::Button* ButtonDeleteAnalyticsData = nullptr;

    bool isMainSoundEnabled = true;
    bool isMusicPlaying = true;
    bool isSFXPlaying = true;

    // Filled when the analytics backend answers; empty until then.
    std::string installationId;
    // From deletionService when the popup wakes.
    std::string projectId;
    std::string webApiKey;

    void Open();
    void SetupUI();

    // v is the chosen position of the language list: 1 to 10 choose that language of the
    // table, anything else English.
    void OnLanguageSelected(int v);
    void OnClickClose();
    void OnClickCloseGame();
    void OnClickDeleteAnalyticsData();

    void OnMainSoundToggleChanged(bool on);
    void OnMusicToggleChanged(bool on);
    void OnInGameSoundsToggleChanged(bool on);
    void OnVolumeSliderChanged(float v);

    // The deletion request's address for this installation, every part escaped; empty when
    // the service has no address.
    std::string DeletionUrl() const;
    // The first start has run (handlers connected).
    bool firstStartDone() const { return firstStartDone_; }

    void Awake() override;
    void Start() override;

  private:
    void FirstStart();
    void RequestInstallationId();
    void RefreshUsability();
    void SetMusicLevel(float db);
    void SetSoundsLevel(float db);
    void ShowDeletionResult(const WebResponse& response);
    void ShowMessage(const std::string& message);

    bool firstStartDone_ = false;
};

} // namespace rm

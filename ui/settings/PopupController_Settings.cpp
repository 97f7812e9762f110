#include "ui/settings/PopupController_Settings.h"

#include "core/PlayerData.h"
#include "core/Utils.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/net/WebResponse.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/localisation/LocalisationSystem.h"
#include "ui/localisation/Localise.h"
#include "ui/popups/PopupsManager.h"
#include "ui/settings/AnalyticsService.h"
#include "ui/settings/MixerLevels.h"
#include "ui/settings/SettingsWidgets.h"
#include "ui/skin/Palette.h"
#include "ui/skin/PopupFrame.h"
#include "ui/skin/SkinWidgets.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace rm {

using ui::Align;
using ui::Builder;

namespace {

// Unreserved characters stay, everything else is %XX: a project number, identifier or key
// with a '/', '?' or '#' in it must not change which address the request goes to.
std::string escapePart(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '.' || c == '_' || c == '~';
        if (plain)
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// A preference that cannot be saved stays in memory (the setter keeps it) and the game goes
// on; the log says so.
template <class F> void store(const char* what, F&& set) {
    PlayerData* prefs = PlayerData::instance();
    if (!prefs) {
        log::warn("settings: no preferences to store the {} in", what);
        return;
    }
    try {
        set(*prefs);
    } catch (const PlayerDataError& e) {
        log::error("settings: the {} could not be saved: {}", what, e.what());
    }
}

std::vector<std::string> languageNames() {
    std::vector<std::string> names;
    for (const auto& l : LocalisationSystem::Languages)
        names.emplace_back(l.displayName);
    return names;
}

} // namespace

GameObject* OpenSettings() {
    return OpenPopup<PopupController_Settings>("OpenSettings", PopupType::Settings,
                                               [](PopupController_Settings& p) { p.Open(); });
}

// ---- Template -------------------------------------------------------------------------------

PopupController_Settings* PopupController_Settings::build(GameObject* parent) {
    skin::FrameStyle style;
    style.width = 1120;
    style.height = 920;
    skin::PopupFrame f = skin::PopupFrame::build(parent, "PopupSettings", style);
    if (!f.root)
        return nullptr;
    auto* c = f.root->addComponent<PopupController_Settings>();
    LocaliseLabel(&f.LabelTitle->gameObject(), "settings");
    c->ButtonClose = f.ButtonClose;
    if (c->ButtonClose)
        c->ButtonClose->onClick.add([c] { c->OnClickClose(); });

    // Five rows, the controls lined up on the right.
    constexpr float kRow = 96, kGap = 10, kSide = 36;
    GameObject* rows = Builder(f.content, "Rows").stretch(kSide, 0, kSide, 0).get();
    auto rowAt = [&](const char* name, LocalisedString key, int i) {
        GameObject* r = settingsui::row(rows, name, std::move(key), kRow);
        Builder::on(r).pos(0, -(kRow + kGap) * static_cast<float>(i));
        return r;
    };
    c->mainSoundToggle =
        settingsui::switchToggle(rowAt("MainSoundRow", LocalisedString("sound"), 0), "mainSoundToggle")
            .component<ui::Toggle>();
    c->musicToggle = settingsui::switchToggle(rowAt("MusicRow", LocalisedString("music"), 1), "musicToggle")
                         .component<ui::Toggle>();
    c->inGameSoundsToggle =
        settingsui::switchToggle(rowAt("InGameSoundsRow", LocalisedString("in_game_sounds"), 2),
                                 "inGameSoundsToggle")
            .component<ui::Toggle>();
    c->volumeSlider =
        settingsui::volumeSlider(rowAt("VolumeRow", LocalisedString("music_volume"), 3), "volumeSlider")
            .component<ui::Slider>();
    c->LanguageDropdown = settingsui::dropdown(rowAt("LanguageRow", LocalisedString("language"), 4),
                                               "LanguageDropdown", languageNames())
                              .component<ui::Dropdown>();
    if (c->LanguageDropdown)
        c->LanguageDropdown->onValueChanged.add([c](int v) { c->OnLanguageSelected(v); });

    // A rule between the player's choices and the two actions below them.
    Builder(f.content, "Rule").top(3, 0).pos(0, -(kRow + kGap) * 5 - 4).panel(skin::kSteelLight);

    c->ButtonDeleteAnalyticsData = skin::secondaryButton(f.content, "ButtonDeleteAnalyticsData", "",
                                                         [c] { c->OnClickDeleteAnalyticsData(); })
                                       .place(Align::LowerLeft, 560, 100, kSide, 48)
                                       .with(Localised("delete_analytics_data"))
                                       .component<ui::Button>();
    c->ButtonCloseGame =
        skin::secondaryButton(f.content, "ButtonCloseGame", "", [c] { c->OnClickCloseGame(); })
            .place(Align::LowerRight, 380, 100, -kSide, 48)
            .with(Localised("quit_game"))
            .component<ui::Button>();
    skin::shareCaptionSize({c->ButtonDeleteAnalyticsData, c->ButtonCloseGame});
    c->LabelFirebaseID = Builder(f.content, "LabelFirebaseID")
                             .bottom(36, 0)
                             .label("", 26)
                             .wrap(false)
                             .autoSize(16)
                             .color(Color::rgb(0xAEB8C2))
                             .raycast(false)
                             .component<ui::Label>();
    return c;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void PopupController_Settings::Awake() {
    if (Audio* audio = Audio::of(scene()))
        audioMixer = &audio->mixer();
    projectId = deletionService.projectId;
    webApiKey = deletionService.webApiKey;
}

void PopupController_Settings::Start() {
    FirstStart();
}

void PopupController_Settings::FirstStart() {
    if (firstStartDone_)
        return;
    firstStartDone_ = true;

    // 1. The analytics backend and this installation's identifier, both answered later.
    if (AnalyticsService* analytics = scene().service<AnalyticsService>()) {
        WeakRef<PopupController_Settings> self(this);
        analytics->checkAndFixDependencies([self](bool available) {
            PopupController_Settings* me = self.get();
            if (!me)
                return;
            if (!available) {
                Utils::DebugMessage("Firebase dependencies are not available; no installation identifier");
                return;
            }
            Utils::DebugMessage("Firebase initialized.");
            me->RequestInstallationId();
        });
    } else {
        log::info("settings: no analytics backend in this scene; no installation identifier to show");
    }

    // 2. The saved choices.
    const PlayerData* prefs = PlayerData::instance();
    const bool soundOn = prefs ? prefs->soundOn : true;
    const bool musicOn = prefs ? prefs->musicEnabled : true;
    const bool sfxOn = prefs ? prefs->sfxEnabled : true;
    const float slider =
        MixerLevels::SliderValueFor(prefs ? prefs->musicVolume : MixerLevels::kSliderDefault);
    if (mainSoundToggle)
        mainSoundToggle->setIsOnWithoutNotify(soundOn);
    if (musicToggle)
        musicToggle->setIsOnWithoutNotify(musicOn);
    if (inGameSoundsToggle)
        inGameSoundsToggle->setIsOnWithoutNotify(sfxOn);
    if (volumeSlider)
        volumeSlider->setValueWithoutNotify(slider);

    // 3. The mixer follows them, the saved music volume included.
    SetMusicLevel(MixerLevels::MusicLevel(slider, musicOn, soundOn));
    SetSoundsLevel(MixerLevels::SoundsLevel(sfxOn, soundOn));

    // 4. Only now does a change of a control store anything.
    if (mainSoundToggle)
        mainSoundToggle->onValueChanged.add([this](bool on) { OnMainSoundToggleChanged(on); });
    if (musicToggle)
        musicToggle->onValueChanged.add([this](bool on) { OnMusicToggleChanged(on); });
    if (inGameSoundsToggle)
        inGameSoundsToggle->onValueChanged.add([this](bool on) { OnInGameSoundsToggleChanged(on); });
    if (volumeSlider)
        volumeSlider->onValueChanged.add([this](float v) { OnVolumeSliderChanged(v); });
}

void PopupController_Settings::RequestInstallationId() {
    AnalyticsService* analytics = scene().service<AnalyticsService>();
    if (!analytics)
        return;
    WeakRef<PopupController_Settings> self(this);
    analytics->getInstallationId([self](std::optional<std::string> id) {
        PopupController_Settings* me = self.get();
        if (!me)
            return;
        if (!id || id->empty()) {
            // The label keeps what it showed.
            Utils::DebugMessage("Failed to get Firebase Installation ID");
            return;
        }
        me->installationId = *id;
        const std::string text = kIdPrefix + *id;
        if (me->LabelFirebaseID)
            me->LabelFirebaseID->setText(text);
        Utils::DebugMessage(text);
    });
}

// ---- Every open -----------------------------------------------------------------------------

void PopupController_Settings::Open() {
    SetupUI();
}

void PopupController_Settings::SetupUI() {
    if (LanguageDropdown) {
        LanguageDropdown->setOptions(languageNames());
        const std::string code =
            PlayerData::instance() ? PlayerData::instance()->language : std::string("en");
        for (size_t i = 0; i < LocalisationSystem::Languages.size(); ++i)
            if (LocalisationSystem::Languages[i].code == code)
                LanguageDropdown->setValueWithoutNotify(static_cast<int>(i));
    }
    const PlayerData* prefs = PlayerData::instance();
    isMainSoundEnabled = prefs ? prefs->soundOn : true;
    isMusicPlaying = prefs ? prefs->musicEnabled : true;
    isSFXPlaying = prefs ? prefs->sfxEnabled : true;
    if (mainSoundToggle)
        mainSoundToggle->setIsOnWithoutNotify(isMainSoundEnabled);
    if (musicToggle)
        musicToggle->setIsOnWithoutNotify(isMusicPlaying);
    if (inGameSoundsToggle)
        inGameSoundsToggle->setIsOnWithoutNotify(isSFXPlaying);
    if (volumeSlider)
        volumeSlider->setValueWithoutNotify(
            MixerLevels::SliderValueFor(prefs ? prefs->musicVolume : MixerLevels::kSliderDefault));
    RefreshUsability();
}

void PopupController_Settings::RefreshUsability() {
    if (musicToggle)
        musicToggle->setInteractable(isMainSoundEnabled);
    if (inGameSoundsToggle)
        inGameSoundsToggle->setInteractable(isMainSoundEnabled);
    if (volumeSlider)
        volumeSlider->setInteractable(isMainSoundEnabled && isMusicPlaying);
}

// ---- Handlers -------------------------------------------------------------------------------

void PopupController_Settings::OnLanguageSelected(int v) {
    const int chosen = v >= 1 && v <= 10 ? v : 0;
    LocalisationSystem::ChangeLanguage(static_cast<LocalisationSystem::Language>(chosen));
}

void PopupController_Settings::OnClickClose() {
    if (PopupsManager* hub = PopupsManager::instance())
        hub->ClosePopup(PopupType::Settings);
}

void PopupController_Settings::OnClickCloseGame() {
    if (AppServices* app = scene().service<AppServices>())
        app->quit();
    else
        log::warn("settings: no application services to quit through");
}

void PopupController_Settings::OnMainSoundToggleChanged(bool on) {
    isMainSoundEnabled = on;
    store("main sound switch", [on](PlayerData& p) { p.SetSound(on); });
    if (on) {
        OnMusicToggleChanged(musicToggle ? musicToggle->isOn() : isMusicPlaying);
        OnInGameSoundsToggleChanged(inGameSoundsToggle ? inGameSoundsToggle->isOn() : isSFXPlaying);
    } else {
        SetMusicLevel(MixerLevels::kSilentDb);
        SetSoundsLevel(MixerLevels::kSilentDb);
    }
    RefreshUsability();
}

void PopupController_Settings::OnMusicToggleChanged(bool on) {
    isMusicPlaying = on;
    store("music switch", [on](PlayerData& p) { p.SetMusicEnabled(on); });
    if (isMainSoundEnabled) {
        const float slider = volumeSlider ? volumeSlider->value() : MixerLevels::kSliderDefault;
        SetMusicLevel(on ? MixerLevels::SliderToDb(slider) : MixerLevels::kSilentDb);
    }
    // The slider follows the music switch too: it does nothing while the music is off.
    RefreshUsability();
}

void PopupController_Settings::OnInGameSoundsToggleChanged(bool on) {
    isSFXPlaying = on;
    store("sound effects switch", [on](PlayerData& p) { p.SetSFXEnabled(on); });
    if (isMainSoundEnabled)
        SetSoundsLevel(on ? 0.0f : MixerLevels::kSilentDb);
}

void PopupController_Settings::OnVolumeSliderChanged(float v) {
    store("music volume", [v](PlayerData& p) { p.SetMusicVolume(v); });
    if (isMainSoundEnabled && isMusicPlaying)
        SetMusicLevel(MixerLevels::SliderToDb(v));
}

void PopupController_Settings::SetMusicLevel(float db) {
    if (audioMixer)
        audioMixer->setFloat(AudioMixer::kMusicVolume, db);
}

void PopupController_Settings::SetSoundsLevel(float db) {
    if (audioMixer)
        audioMixer->setFloat(AudioMixer::kSoundsVolume, db);
}

// ---- Analytics data deletion ----------------------------------------------------------------

std::string PopupController_Settings::DeletionUrl() const {
    if (deletionService.url.empty())
        return {};
    return deletionService.url + "/v1/projects/" + escapePart(projectId) + "/installations/" +
           escapePart(installationId) + "?key=" + escapePart(webApiKey);
}

void PopupController_Settings::OnClickDeleteAnalyticsData() {
    // 1. The request, built with the identifier as it stands before the reset below.
    const std::string url = DeletionUrl();
    if (url.empty()) {
        Utils::DebugMessage("Error deleting user data: no installations service address is set");
        ShowMessage(std::string(kDeleteFailed) + "the deletion service is not set up");
    } else if (installationId.empty()) {
        // Sent with an empty identifier it would name the project's whole collection of
        // installations, not this one.
        Utils::DebugMessage("Error deleting user data: this installation's identifier is not known yet");
        ShowMessage(std::string(kDeleteFailed) + "this installation's identifier is not known yet");
    } else {
        auto request = WebRequest::del(url);
        request->setHeader("Authorization", "Bearer " + webApiKey);
        WebRequests::attach(scene()).send(
            request, this, [this](const WebResponse& response) { ShowDeletionResult(response); });
    }

    // 2. Collection off and the local data gone, at once, whatever the request brings.
    if (AnalyticsService* analytics = scene().service<AnalyticsService>()) {
        analytics->setAnalyticsCollectionEnabled(false);
        analytics->resetAnalyticsData();
    } else {
        log::info("settings: no analytics backend in this scene; nothing collected here to switch off");
    }
}

void PopupController_Settings::ShowDeletionResult(const WebResponse& response) {
    if (response.ok()) {
        Utils::DebugMessage("User data deleted successfully.");
        ShowMessage(kDeleteSent);
        return;
    }
    const std::string status = toString(response.result);
    Utils::DebugMessage(response.error.empty()
                            ? fmt::format("Error deleting user data: {}", status)
                            : fmt::format("Error deleting user data: {} ({})", status, response.error));
    ShowMessage(std::string(kDeleteFailed) + status);
}

void PopupController_Settings::ShowMessage(const std::string& message) {
    if (PopupsManager* hub = PopupsManager::instance())
        hub->OpenGeneralMessage(message, kDeleteTitle);
    else
        log::warn("settings: no popup hub to show \"{}\" with", message);
}

} // namespace rm

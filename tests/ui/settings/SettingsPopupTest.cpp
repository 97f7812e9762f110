// The settings popup: what it shows, what it stores and what the mixer hears.
#include "SettingsFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/settings/MixerLevels.h"

#include <cfloat>
#include <cmath>

namespace rm::test {
namespace {

using SettingsPopupTest = SettingsFixture;

TEST_F(SettingsPopupTest, TheGameStateSetsTheMixerAtTheFirstFrameBeforeThePopupIsEverShown) {
    hub->mixerLevelsStage = MixerLevels::FirstFrameStage(*scene);
    prefs().SetSound(false); // music on, main sound off
    prefs().SetMusicVolume(0.1f);
    Frame();
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    EXPECT_FLOAT_EQ(SoundsDb(), -80);
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Settings));
}

TEST_F(SettingsPopupTest, FirstStartShowsTheSavedChoicesAndGivesTheMixerTheSavedVolume) {
    prefs().SetMusicVolume(0.5f);
    prefs().SetSFXEnabled(false);
    PopupController_Settings& s = OpenSettingsPopup();

    EXPECT_TRUE(s.mainSoundToggle->isOn());
    EXPECT_TRUE(s.musicToggle->isOn());
    EXPECT_FALSE(s.inGameSoundsToggle->isOn());
    EXPECT_FLOAT_EQ(s.volumeSlider->value(), 0.5f);
    EXPECT_NEAR(MusicDb(), 20 * std::log10(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(SoundsDb(), -80);
    EXPECT_TRUE(s.firstStartDone());
}

TEST_F(SettingsPopupTest, ANeverMovedSliderShowsFullVolume) {
    PopupController_Settings& s = OpenSettingsPopup();
    EXPECT_FLOAT_EQ(s.volumeSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(MusicDb(), 0);
    EXPECT_EQ(prefs().musicVolume, -FLT_MAX) << "showing the default stores nothing";
}

TEST_F(SettingsPopupTest, OpeningTwiceStoresNothing) {
    prefs().SetSound(false);
    prefs().SetMusicVolume(0.25f);
    const std::string before = PrefsBytes();
    OpenSettingsPopup().OnClickClose();
    Frame();
    OpenSettingsPopup();
    Frame();
    EXPECT_EQ(PrefsBytes(), before);
}

TEST_F(SettingsPopupTest, WithMusicOffTheSliderStoresButStaysSilentUntilMusicIsOn) {
    prefs().SetMusicEnabled(false);
    PopupController_Settings& s = OpenSettingsPopup();
    EXPECT_FALSE(s.volumeSlider->interactable()) << "the slider does nothing while the music is off";
    EXPECT_FLOAT_EQ(MusicDb(), -80);

    s.volumeSlider->setValue(0.1f); // as the handler would get it from a drag
    EXPECT_FLOAT_EQ(prefs().musicVolume, 0.1f);
    EXPECT_FLOAT_EQ(MusicDb(), -80);

    s.musicToggle->setIsOn(true);
    EXPECT_TRUE(prefs().musicEnabled);
    EXPECT_NEAR(MusicDb(), -20, 1e-4);
    EXPECT_TRUE(s.volumeSlider->interactable());
}

TEST_F(SettingsPopupTest, MainSoundOffAndOnRestoresWhatTheSwitchesShow) {
    prefs().SetMusicVolume(0.5f);
    prefs().SetSFXEnabled(false);
    PopupController_Settings& s = OpenSettingsPopup();

    s.mainSoundToggle->setIsOn(false);
    EXPECT_FALSE(prefs().soundOn);
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    EXPECT_FLOAT_EQ(SoundsDb(), -80);
    EXPECT_FALSE(s.musicToggle->interactable());
    EXPECT_FALSE(s.inGameSoundsToggle->interactable());
    EXPECT_FALSE(s.volumeSlider->interactable());

    s.mainSoundToggle->setIsOn(true);
    EXPECT_TRUE(prefs().soundOn);
    EXPECT_NEAR(MusicDb(), 20 * std::log10(0.5f), 1e-4);
    EXPECT_FLOAT_EQ(SoundsDb(), -80) << "sound effects stay off, as their switch shows";
    EXPECT_TRUE(prefs().musicEnabled);
    EXPECT_FALSE(prefs().sfxEnabled);
    EXPECT_TRUE(s.musicToggle->interactable());
    EXPECT_TRUE(s.volumeSlider->interactable());

    s.inGameSoundsToggle->setIsOn(true);
    EXPECT_FLOAT_EQ(SoundsDb(), 0);
}

TEST_F(SettingsPopupTest, SwitchesChangedWhileTheMainSoundIsOffReachTheMixerOnlyWhenItIsOn) {
    prefs().SetSound(false);
    PopupController_Settings& s = OpenSettingsPopup();
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    s.OnMusicToggleChanged(false); // the handler alone, as a script could reach it
    EXPECT_FALSE(prefs().musicEnabled);
    EXPECT_FLOAT_EQ(MusicDb(), -80);
    s.OnInGameSoundsToggleChanged(true);
    EXPECT_FLOAT_EQ(SoundsDb(), -80);
}

TEST_F(SettingsPopupTest, LanguagePositionsOfTheSettingsList) {
    PopupController_Settings& s = OpenSettingsPopup();
    struct Case {
        int position;
        const char* code;
    };
    for (Case c :
         {Case{10, "ru"}, Case{2, "ro"}, Case{1, "es"}, Case{0, "en"}, Case{11, "en"}, Case{-1, "en"}}) {
        s.OnLanguageSelected(c.position);
        EXPECT_EQ(prefs().language, c.code) << c.position;
        EXPECT_EQ(std::string(LocalisationSystem::CodeOf(LocalisationSystem::language)), c.code)
            << c.position;
    }
}

TEST_F(SettingsPopupTest, ChoosingALanguageRelabelsThePopup) {
    PopupController_Settings& s = OpenSettingsPopup();
    GameObject* title = s.gameObject().findDeep("LabelTitle");
    ASSERT_NE(title, nullptr);
    const auto* label = title->getComponent<ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Settings");
    s.LanguageDropdown->setValue(2); // as a pick in the list
    EXPECT_EQ(prefs().language, "ro");
    EXPECT_EQ(label->text(), "Setari");
}

TEST_F(SettingsPopupTest, TheListShowsTheStoredLanguage) {
    prefs().SetLanguage("nl");
    PopupController_Settings& s = OpenSettingsPopup();
    EXPECT_EQ(s.LanguageDropdown->value(), 7);
    EXPECT_EQ(s.LanguageDropdown->options().size(), 11u);
    EXPECT_EQ(s.LanguageDropdown->options()[1], "Español");
}

TEST_F(SettingsPopupTest, TheInstallationIdentifierIsShownWhenItArrives) {
    LogCapture log;
    PopupController_Settings& s = OpenSettingsPopup();
    EXPECT_EQ(s.installationId, "fid-123");
    EXPECT_EQ(s.LabelFirebaseID->text(), "Firebase Installation ID: fid-123");
    EXPECT_TRUE(log.contains("Firebase initialized."));
    EXPECT_TRUE(log.contains("Firebase Installation ID: fid-123"));

    // Asked once, at the first start only.
    s.OnClickClose();
    OpenSettingsPopup();
    EXPECT_EQ(analytics.idRequests, 1);
}

TEST_F(SettingsPopupTest, AMissingIdentifierIsLoggedAndTheLabelKeepsItsText) {
    analytics.id.reset();
    LogCapture log;
    PopupController_Settings& s = OpenSettingsPopup();
    EXPECT_TRUE(log.contains("Failed to get Firebase Installation ID"));
    EXPECT_EQ(s.LabelFirebaseID->text(), "");
    EXPECT_EQ(s.installationId, "");
}

TEST_F(SettingsPopupTest, QuitAsksTheApplication) {
    OpenSettingsPopup().OnClickCloseGame();
    EXPECT_TRUE(app.quitRequested());
}

TEST_F(SettingsPopupTest, CloseHidesIt) {
    PopupController_Settings& s = OpenSettingsPopup();
    ASSERT_TRUE(popups->IsPopupActive(PopupType::Settings));
    s.ButtonClose->onClick.invoke();
    EXPECT_FALSE(popups->IsPopupActive(PopupType::Settings));
}

} // namespace
} // namespace rm::test

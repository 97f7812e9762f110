// The mixer levels the sound switches decide, and the levels set at the first frame of the
// game from the preferences alone.
#include "ui/settings/MixerLevels.h"

#include "core/PlayerData.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>

namespace rm::test {
namespace {

TEST(MixerLevels, TheFirstFrameMusicLevelIsAGainOf056) {
    // Comparing the bits pins the constant exactly, while the next line ties it to the gain: 20 *
    // log10(0.56) is about -5.036 dB.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(MixerLevels::kFirstFrameMusicDb), 0xC0A128E0u);
    EXPECT_NEAR(MixerLevels::kFirstFrameMusicDb, 20 * std::log10(0.56), 1e-5);
}

TEST(MixerLevels, SliderLevels) {
    EXPECT_FLOAT_EQ(MixerLevels::SliderToDb(1), 0);
    // 20 * log10(0.1) = -20.
    EXPECT_NEAR(MixerLevels::SliderToDb(0.1f), -20, 1e-4);
    EXPECT_FLOAT_EQ(MixerLevels::SliderToDb(MixerLevels::kSliderMin), -80);
    EXPECT_FLOAT_EQ(MixerLevels::SliderToDb(0), -80) << "log10(0) would be minus infinity";
    EXPECT_FLOAT_EQ(MixerLevels::SliderToDb(-1), -80);
    // NaN compares false with every number, so an ordinary range check can let it slip through.
    EXPECT_FLOAT_EQ(MixerLevels::SliderToDb(std::nanf("")), -80);
    EXPECT_GT(MixerLevels::kSliderMin, 0) << "the slider must stay above 0";

    // -FLT_MAX stands for a volume that was never saved and becomes full volume. Other values are
    // held between kSliderMin and 1, so 0 is raised to the minimum.
    EXPECT_FLOAT_EQ(MixerLevels::SliderValueFor(-FLT_MAX), 1) << "never set";
    EXPECT_FLOAT_EQ(MixerLevels::SliderValueFor(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(MixerLevels::SliderValueFor(7), 1) << "a damaged file cannot boost the music";
    EXPECT_FLOAT_EQ(MixerLevels::SliderValueFor(0), MixerLevels::kSliderMin);
}

class FirstFrameLevels : public ::testing::Test {
  protected:
    void SetUp() override {
        // An instance left by an earlier test would bring its own preferences, so it goes before
        // one is made on the fresh folder.
        PlayerData::Release();
        PlayerData::Create(dir.path());
        audio.attach(scene);
    }
    void TearDown() override { PlayerData::Release(); }
    // 12345 is no level used here, so a failed read cannot pass for a real one.
    float level(const char* name) const {
        float v = 12345;
        EXPECT_TRUE(audio.mixer().getFloat(name, v));
        return v;
    }
    TempDir dir;
    Audio audio;
    // Members are destroyed in reverse order, so the scene goes before the sound attached to it.
    Scene scene;
};

TEST_F(FirstFrameLevels, FromTheSavedSwitchesWhateverVolumeWasSaved) {
    struct Case {
        // The main sound switch overrides the other two: when it is off both levels are -80.
        // Otherwise music and sound effects each decide their own level.
        bool sound, music, sfx;
        float volume;
        float musicDb, soundsDb;
        const char* why;
    };
    // In the second row the saved 0.1 would give -20 dB through the slider, yet the fixed
    // first-frame level is expected.
    const Case cases[] = {
        {true, true, true, -FLT_MAX, MixerLevels::kFirstFrameMusicDb, 0, "all on, never moved"},
        {true, true, true, 0.1f, MixerLevels::kFirstFrameMusicDb, 0, "the saved volume waits for the popup"},
        {false, true, true, 0.5f, -80, -80, "music on but the main sound off"},
        {true, false, true, 0.5f, -80, 0, "music off"},
        {true, true, false, 0.5f, MixerLevels::kFirstFrameMusicDb, -80, "sound effects off"},
        {false, false, false, 0.5f, -80, -80, "all off"},
    };
    for (const Case& c : cases) {
        PlayerData& p = *PlayerData::instance();
        p.SetSound(c.sound);
        p.SetMusicEnabled(c.music);
        p.SetSFXEnabled(c.sfx);
        p.SetMusicVolume(c.volume);
        // No row expects 3, so a level the stage failed to write would show up instead of passing
        // on the previous row's result.
        audio.mixer().setFloat(AudioMixer::kMusicVolume, 3);
        audio.mixer().setFloat(AudioMixer::kSoundsVolume, 3);
        // FirstFrameStage returns a callable; the second pair of parentheses runs it.
        MixerLevels::FirstFrameStage(scene)();
        EXPECT_EQ(level(AudioMixer::kMusicVolume), c.musicDb) << c.why;
        EXPECT_EQ(level(AudioMixer::kSoundsVolume), c.soundsDb) << c.why;
    }
}

TEST(FirstFrameLevelsWithout, SoundOrPreferencesSetsNothingAndSaysSo) {
    // Releasing the preferences sets up the second half; the first half needs only a scene with no
    // sound attached.
    PlayerData::Release();
    Scene scene;
    LogCapture log;
    MixerLevels::FirstFrameStage(scene)();
    EXPECT_TRUE(log.contains("no sound"));

    Audio audio;
    audio.attach(scene);
    // -7 is a marker that must still be there after the stage gives up.
    audio.mixer().setFloat(AudioMixer::kMusicVolume, -7);
    MixerLevels::FirstFrameStage(scene)();
    float v = 0;
    audio.mixer().getFloat(AudioMixer::kMusicVolume, v);
    EXPECT_EQ(v, -7);
    EXPECT_TRUE(log.contains("no preferences"));
}

} // namespace
} // namespace rm::test

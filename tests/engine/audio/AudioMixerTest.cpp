#include "engine/audio/AudioMixer.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "support/CaseName.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace rm;
using Kind = RecordingAudioBackend::Call::Kind;

namespace {

struct GainCase {
    float db;
    float gain;
};

class DbToGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(DbToGain, FollowsTheDecibelCurveSilentAtMinus80AndNeverAmplifies) {
    EXPECT_NEAR(AudioMixer::dbToGain(GetParam().db), GetParam().gain, 1e-6f) << GetParam().db << " dB";
}

INSTANTIATE_TEST_SUITE_P(Table, DbToGain,
                         ::testing::Values(GainCase{0.0f, 1.0f}, GainCase{-6.0f, 0.5011872f},
                                           GainCase{-20.0f, 0.1f}, GainCase{-40.0f, 0.01f},
                                           // The level the game starts its music at: a gain of 0.56.
                                           GainCase{-5.0362396f, 0.56f},
                                           // Just above the floor is quiet but not silent.
                                           GainCase{-79.0f, 1.1220185e-4f}, GainCase{-80.0f, 0.0f},
                                           GainCase{-100.0f, 0.0f},
                                           GainCase{-std::numeric_limits<float>::infinity(), 0.0f},
                                           // Boosts are clamped to full scale.
                                           GainCase{6.0f, 1.0f}, GainCase{20.0f, 1.0f}),
                         [](const auto& i) { return test::CaseName("Db", i.param.db); });

TEST(DbToGainExact, MinusEightyIsExactlySilent) {
    EXPECT_EQ(AudioMixer::dbToGain(-80.0f), 0.0f);
    EXPECT_GT(AudioMixer::dbToGain(-79.99f), 0.0f);
}

TEST(AudioMixer, ExposesTheTwoParametersAtZeroDecibels) {
    AudioMixer mixer;
    for (const char* name : {"BackgroundMusicVolume", "InGameSoundsVolume"}) {
        float v = 123;
        ASSERT_TRUE(mixer.getFloat(name, v)) << name;
        EXPECT_EQ(v, 0.0f) << name;
    }
    EXPECT_EQ(mixer.groupGain(AudioGroup::Music), 1.0f);
    EXPECT_EQ(mixer.groupGain(AudioGroup::Sounds), 1.0f);
}

TEST(AudioMixer, UnknownParameterIsRefusedAndChangesNothing) {
    test::LogCapture log;
    RecordingAudioBackend backend;
    AudioMixer mixer;
    mixer.setBackend(&backend);
    backend.clear();

    EXPECT_FALSE(mixer.setFloat("MasterVolume", -80.0f));
    float v = 42;
    EXPECT_FALSE(mixer.getFloat("MasterVolume", v));
    EXPECT_EQ(v, 42.0f);
    // Names are exact, as the game spells them.
    EXPECT_FALSE(mixer.setFloat("backgroundmusicvolume", -80.0f));
    EXPECT_TRUE(backend.calls().empty());
    EXPECT_EQ(mixer.groupGain(AudioGroup::Music), 1.0f);
    EXPECT_TRUE(log.contains("MasterVolume"));
}

TEST(AudioMixer, KeepsTheLevelAsSetEvenWhenItsGainIsClampedOrSilent) {
    AudioMixer mixer;
    float v = 0;
    ASSERT_TRUE(mixer.setFloat("BackgroundMusicVolume", 6.0f));
    ASSERT_TRUE(mixer.getFloat("BackgroundMusicVolume", v));
    EXPECT_EQ(v, 6.0f);
    EXPECT_EQ(mixer.groupGain(AudioGroup::Music), 1.0f);

    ASSERT_TRUE(mixer.setFloat("BackgroundMusicVolume", -100.0f));
    ASSERT_TRUE(mixer.getFloat("BackgroundMusicVolume", v));
    EXPECT_EQ(v, -100.0f);
    EXPECT_EQ(mixer.groupGain(AudioGroup::Music), 0.0f);
}

TEST(AudioMixer, NanLevelIsRefusedAndTheOldLevelStays) {
    test::LogCapture log;
    AudioMixer mixer;
    ASSERT_TRUE(mixer.setFloat("InGameSoundsVolume", -20.0f));
    EXPECT_FALSE(mixer.setFloat("InGameSoundsVolume", std::numeric_limits<float>::quiet_NaN()));
    float v = 0;
    ASSERT_TRUE(mixer.getFloat("InGameSoundsVolume", v));
    EXPECT_EQ(v, -20.0f);
}

TEST(AudioMixer, EachParameterReachesItsOwnGroupOnTheBackend) {
    RecordingAudioBackend backend;
    AudioMixer mixer;
    mixer.setBackend(&backend);
    // Attaching pushes the current gains, so a late backend is not left at its own defaults.
    ASSERT_EQ(backend.calls().size(), 2u);
    EXPECT_EQ(backend.groupGain(AudioGroup::Music), 1.0f);

    ASSERT_TRUE(mixer.setFloat("BackgroundMusicVolume", -20.0f));
    EXPECT_NEAR(backend.groupGain(AudioGroup::Music), 0.1f, 1e-6f);
    EXPECT_EQ(backend.groupGain(AudioGroup::Sounds), 1.0f);

    ASSERT_TRUE(mixer.setFloat("InGameSoundsVolume", -80.0f));
    EXPECT_EQ(backend.groupGain(AudioGroup::Sounds), 0.0f);
    EXPECT_NEAR(backend.groupGain(AudioGroup::Music), 0.1f, 1e-6f);

    const auto& last = backend.calls().back();
    EXPECT_EQ(last.kind, Kind::SetGroupGain);
    EXPECT_EQ(last.group, AudioGroup::Sounds);
}

TEST(AudioMixer, LevelsSetBeforeTheBackendArrivesAreApplied) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.setFloat("BackgroundMusicVolume", -80.0f));
    RecordingAudioBackend backend;
    mixer.setBackend(&backend);
    EXPECT_EQ(backend.groupGain(AudioGroup::Music), 0.0f);
    EXPECT_EQ(backend.groupGain(AudioGroup::Sounds), 1.0f);
}

} // namespace

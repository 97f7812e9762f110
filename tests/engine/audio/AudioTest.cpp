#include "engine/audio/Audio.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Scene.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace rm;
using Kind = RecordingAudioBackend::Call::Kind;

namespace {

TEST(Audio, OneShotsAndMusicGoToTheBackendInTheirGroups) {
    RecordingAudioBackend backend;
    Audio audio(&backend);
    backend.clear();

    EXPECT_TRUE(audio.playOneShot("truck_arrival"));
    EXPECT_TRUE(audio.playMusic("yard_theme", true));
    ASSERT_EQ(backend.calls().size(), 2u);
    EXPECT_EQ(backend.calls()[0].kind, Kind::PlaySound);
    EXPECT_EQ(backend.calls()[0].name, "truck_arrival");
    EXPECT_EQ(backend.calls()[1].kind, Kind::PlayMusic);
    EXPECT_EQ(backend.calls()[1].name, "yard_theme");
    EXPECT_TRUE(backend.calls()[1].loop);
    EXPECT_EQ(backend.music(), "yard_theme");
    EXPECT_EQ(audio.currentMusic(), "yard_theme");

    audio.stopMusic();
    EXPECT_EQ(backend.calls().back().kind, Kind::StopMusic);
    EXPECT_EQ(backend.music(), "");
    EXPECT_EQ(audio.currentMusic(), "");

    // The mixer's level shapes what plays: sounds silenced at -80 dB.
    ASSERT_TRUE(audio.mixer().setFloat("InGameSoundsVolume", -80.0f));
    EXPECT_EQ(backend.groupGain(AudioGroup::Sounds), 0.0f);
}

TEST(Audio, MissingSoundReportsFalseAndLogs) {
    test::LogCapture log;
    RecordingAudioBackend backend;
    backend.setMissing("nope");
    Audio audio(&backend);
    EXPECT_FALSE(audio.playOneShot("nope"));
    EXPECT_FALSE(audio.playMusic("nope", false));
    EXPECT_EQ(audio.currentMusic(), "");
    EXPECT_TRUE(log.contains("nope"));
}

TEST(Audio, WithoutABackendEverythingIsASilentNoOp) {
    test::LogCapture log;
    Audio audio;
    EXPECT_FALSE(audio.playOneShot("truck_arrival"));
    EXPECT_FALSE(audio.playMusic("yard_theme", true));
    audio.stopMusic();
    EXPECT_TRUE(audio.mixer().setFloat("BackgroundMusicVolume", -6.0f));
    float v = 0;
    EXPECT_TRUE(audio.mixer().getFloat("BackgroundMusicVolume", v));
    EXPECT_EQ(v, -6.0f);
    EXPECT_TRUE(log.lines().empty());
}

TEST(Audio, MusicAskedForBeforeTheBackendStartsWhenItArrives) {
    Audio audio;
    audio.playMusic("yard_theme", false);
    ASSERT_TRUE(audio.mixer().setFloat("BackgroundMusicVolume", -20.0f));
    RecordingAudioBackend backend;
    audio.setBackend(&backend);
    EXPECT_EQ(backend.music(), "yard_theme");
    EXPECT_FALSE(backend.musicLoops());
    EXPECT_NEAR(backend.groupGain(AudioGroup::Music), 0.1f, 1e-6f);
}

TEST(Audio, IsFoundThroughTheScene) {
    Scene scene;
    EXPECT_EQ(Audio::of(scene), nullptr);
    Audio audio;
    audio.attach(scene);
    EXPECT_EQ(Audio::of(scene), &audio);
}

} // namespace

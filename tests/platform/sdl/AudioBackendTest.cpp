// SDL_mixer backend on SDL's dummy audio driver (no sound card needed): group gains reach
// the channels and the music, missing files and a missing device are quiet.
#include "platform/sdl/ScopedEnv.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "support/TestSupport.h"

#include <SDL_mixer.h>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace rm {
namespace {

// Sets an environment variable for the test's lifetime.
using test::ScopedEnv;

// Two seconds of a quiet square wave, 16-bit mono.
void writeWav(const std::filesystem::path& path) {
    const std::uint32_t rate = 22050, samples = rate * 2, bytes = samples * 2;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16((i / 50) % 2 ? 1000 : std::uint16_t(-1000));
}

class SdlAudioBackendTest : public ::testing::Test {
  protected:
    SdlAudioBackendTest() { writeWav(dir / "beep.wav"); }

    static int playingChannelVolume() {
        for (int i = 0; i < Mix_AllocateChannels(-1); ++i)
            if (Mix_Playing(i))
                return Mix_Volume(i, -1);
        return -1;
    }

    ScopedEnv driver{"SDL_AUDIODRIVER", "dummy"};
    test::TempDir dir;
};

TEST_F(SdlAudioBackendTest, GroupGainsReachChannelsAndMusic) {
    SdlAudioBackend audio(dir.path());
    ASSERT_TRUE(audio.available());

    ASSERT_TRUE(audio.playSound("beep", 0.5f));
    EXPECT_EQ(playingChannelVolume(), MIX_MAX_VOLUME / 2);
    audio.setGroupGain(AudioGroup::Sounds, 0.5f);
    EXPECT_EQ(playingChannelVolume(), MIX_MAX_VOLUME / 4);

    ASSERT_TRUE(audio.playMusic("beep", true, 1.0f));
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio.setGroupGain(AudioGroup::Music, 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 4);
    EXPECT_EQ(playingChannelVolume(), MIX_MAX_VOLUME / 4); // the sounds are untouched
    audio.setGroupGain(AudioGroup::Music, 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio.stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(SdlAudioBackendTest, MissingSoundsFailQuietlyOnce) {
    SdlAudioBackend audio(dir.path());
    test::LogCapture log;
    EXPECT_FALSE(audio.playSound("truck_arrival", 1));
    EXPECT_FALSE(audio.playSound("truck_arrival", 1));
    EXPECT_FALSE(audio.playMusic("no_music", true, 1));
    EXPECT_FALSE(audio.playSound("../beep", 1));
    EXPECT_EQ(log.count("truck_arrival"), 1u);
    EXPECT_EQ(log.count("no_music"), 1u);
    EXPECT_TRUE(audio.playSound("beep", 1)); // the good one still plays
}

TEST(SdlAudioBackendNoDevice, RunsSilentlyAfterOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
    test::LogCapture log;
    test::TempDir dir;
    writeWav(dir / "beep.wav");
    SdlAudioBackend audio(dir.path());
    EXPECT_FALSE(audio.available());
    EXPECT_FALSE(audio.playSound("beep", 1));
    EXPECT_FALSE(audio.playMusic("beep", true, 1));
    audio.setGroupGain(AudioGroup::Music, 0.5f);
    audio.stopMusic();
    EXPECT_EQ(log.count("no audio device"), 1u);
}

} // namespace
} // namespace rm

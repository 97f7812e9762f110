#pragma once
// Sounds and music on SDL_mixer. Sounds are <assets>/sounds/NAME.ogg (or .wav) on mixer
// channels, music streams and loops. Without an audio device the game goes on silently after
// one log line.
#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace rm {

class SdlAudioBackend : public AudioBackend {
  public:
    explicit SdlAudioBackend(std::filesystem::path soundsDir);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    // False when no device could be opened; every call is then a quiet no-op.
    bool available() const;

    bool playSound(const std::string& name, float gain) override;
    bool playMusic(const std::string& name, bool loop, float gain) override;
    void stopMusic() override;
    void setGroupGain(AudioGroup group, float gain) override;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace rm

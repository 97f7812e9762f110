#pragma once
// What the mixer needs from a platform: load and play sounds and music, set a group's gain.
// The sdl platform implements it on SDL_mixer; headless runs record what was asked.
#include <string>

namespace rm {

enum class AudioGroup { Music, Sounds };

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // `name` is a file under assets/sounds without extension ("truck_arrival").
    virtual bool playSound(const std::string& name, float gain) = 0;
    virtual bool playMusic(const std::string& name, bool loop, float gain) = 0;
    virtual void stopMusic() = 0;
    // Linear gain 0..1 applied to everything playing in that group.
    virtual void setGroupGain(AudioGroup group, float gain) = 0;
};

} // namespace rm

#pragma once
// The mixer the game talks to: named parameters in decibels, each attenuating one group
// ("BackgroundMusicVolume" the music, "InGameSoundsVolume" the sounds), the way the settings
// popup and the game-state start-up address it. Gains go to the platform's AudioBackend as
// soon as they change; with no backend the mixer just keeps its values.
#include "engine/audio/AudioBackend.h"

#include <string>
#include <string_view>
#include <vector>

namespace rm {

class AudioMixer {
  public:
    static constexpr const char* kMusicVolume = "BackgroundMusicVolume";
    static constexpr const char* kSoundsVolume = "InGameSoundsVolume";
    // At or below this level a group is exactly silent, not merely very quiet.
    static constexpr float kSilentDb = -80.0f;

    // Both exposed parameters at 0 dB.
    AudioMixer();

    // Linear gain for a level: 10^(dB/20), 0 at or below -80 dB. Levels above 0 dB give 1:
    // the backends cannot amplify (SDL_mixer's volume tops out at full scale), so a boost is
    // kept as the parameter's value but played at full volume.
    static float dbToGain(float db);

    // False for an unknown name or a NaN level (logged; nothing changes).
    bool setFloat(std::string_view name, float db);
    // False for an unknown name; `out` is left alone then.
    bool getFloat(std::string_view name, float& out) const;

    // The gain currently applied to a group: the product of its parameters' gains.
    float groupGain(AudioGroup group) const;

    // Not owned; may be null. Setting one pushes every group's gain to it at once.
    void setBackend(AudioBackend* backend);
    AudioBackend* backend() const { return backend_; }

  private:
    struct Parameter {
        std::string name;
        AudioGroup group;
        float db = 0;
    };
    Parameter* find(std::string_view name);
    const Parameter* find(std::string_view name) const;
    void push(AudioGroup group);

    std::vector<Parameter> parameters_;
    AudioBackend* backend_ = nullptr;
};

} // namespace rm

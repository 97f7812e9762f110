#pragma once
// The scene's sound: one per scene, registered as a scene service by whoever builds the
// scene (the platform or a test) and reached from game code through Audio::of(scene).
// One-shots play in the Sounds group, music in the Music group; the mixer's levels apply to
// whatever plays in a group. Without a backend every call is a silent no-op, so game code
// never has to ask whether sound exists.
#include "engine/audio/AudioMixer.h"

#include <string>

namespace rm {

class Scene;

class Audio {
  public:
    explicit Audio(AudioBackend* backend = nullptr);

    // The scene's Audio, or null when none was registered (bare tests).
    static Audio* of(const Scene& scene);
    // Registers this as the scene's Audio; the caller keeps ownership and must outlive it.
    void attach(Scene& scene);

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }

    // Not owned; may be null. The mixer's current gains are pushed to it at once, and music
    // asked for before (while there was no backend, say) starts on it.
    void setBackend(AudioBackend* backend);
    AudioBackend* backend() const { return mixer_.backend(); }

    // `name` is a file under assets/sounds without extension. False when there is no backend
    // or it could not play the sound.
    bool playOneShot(const std::string& name, float volumeScale = 1.0f);
    bool playMusic(const std::string& name, bool loop = true);
    void stopMusic();
    // The music last asked for and not stopped ("" when none), playing or waiting for a backend.
    const std::string& currentMusic() const { return music_; }

  private:
    AudioMixer mixer_;
    std::string music_;
    bool musicLoop_ = true;
};

} // namespace rm

#pragma once
// An AudioBackend that plays nothing and remembers everything it was asked, for tests and the
// headless platform. Names listed with setMissing() fail as a file that is not there would.
#include "engine/audio/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace rm {

class RecordingAudioBackend : public AudioBackend {
  public:
    struct Call {
        enum class Kind { PlaySound, PlayMusic, StopMusic, SetGroupGain } kind;
        std::string name;                      // PlaySound, PlayMusic
        bool loop = false;                     // PlayMusic
        float gain = 0;                        // PlaySound, PlayMusic, SetGroupGain
        AudioGroup group = AudioGroup::Sounds; // SetGroupGain
        bool ok = true;                        // what the call returned
    };

    bool playSound(const std::string& name, float gain) override;
    bool playMusic(const std::string& name, bool loop, float gain) override;
    void stopMusic() override;
    void setGroupGain(AudioGroup group, float gain) override;

    void setMissing(const std::string& name) { missing_.insert(name); }

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // Names of the sounds played, in order.
    std::vector<std::string> soundsPlayed() const;
    // The music playing now ("" when none) and whether it loops.
    const std::string& music() const { return music_; }
    bool musicLoops() const { return musicLoop_; }
    // The gain last set for a group (1 until one is set).
    float groupGain(AudioGroup group) const { return group == AudioGroup::Music ? musicGain_ : soundsGain_; }

  private:
    std::vector<Call> calls_;
    std::set<std::string> missing_;
    std::string music_;
    bool musicLoop_ = false;
    float musicGain_ = 1.0f;
    float soundsGain_ = 1.0f;
};

} // namespace rm

#include "engine/audio/RecordingAudioBackend.h"

namespace rm {

bool RecordingAudioBackend::playSound(const std::string& name, float gain) {
    bool ok = !missing_.contains(name);
    calls_.push_back({Call::Kind::PlaySound, name, false, gain, AudioGroup::Sounds, ok});
    return ok;
}

bool RecordingAudioBackend::playMusic(const std::string& name, bool loop, float gain) {
    bool ok = !missing_.contains(name);
    calls_.push_back({Call::Kind::PlayMusic, name, loop, gain, AudioGroup::Music, ok});
    if (ok) {
        music_ = name;
        musicLoop_ = loop;
    }
    return ok;
}

void RecordingAudioBackend::stopMusic() {
    calls_.push_back({Call::Kind::StopMusic, "", false, 0, AudioGroup::Music, true});
    music_.clear();
}

void RecordingAudioBackend::setGroupGain(AudioGroup group, float gain) {
    calls_.push_back({Call::Kind::SetGroupGain, "", false, gain, group, true});
    (group == AudioGroup::Music ? musicGain_ : soundsGain_) = gain;
}

std::vector<std::string> RecordingAudioBackend::soundsPlayed() const {
    std::vector<std::string> out;
    for (auto& c : calls_)
        if (c.kind == Call::Kind::PlaySound && c.ok)
            out.push_back(c.name);
    return out;
}

} // namespace rm

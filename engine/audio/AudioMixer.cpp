#include "engine/audio/AudioMixer.h"

#include "engine/core/Log.h"

#include <cmath>

namespace rm {

AudioMixer::AudioMixer()
    : parameters_{{kMusicVolume, AudioGroup::Music, 0.0f}, {kSoundsVolume, AudioGroup::Sounds, 0.0f}} {}

float AudioMixer::dbToGain(float db) {
    if (std::isnan(db) || db <= kSilentDb)
        return 0.0f;
    if (db >= 0.0f)
        return 1.0f;
    return std::pow(10.0f, db / 20.0f);
}

AudioMixer::Parameter* AudioMixer::find(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name)
            return &p;
    return nullptr;
}

const AudioMixer::Parameter* AudioMixer::find(std::string_view name) const {
    for (auto& p : parameters_)
        if (p.name == name)
            return &p;
    return nullptr;
}

bool AudioMixer::setFloat(std::string_view name, float db) {
    Parameter* p = find(name);
    if (!p) {
        log::warn("AudioMixer: no exposed parameter '{}'", name);
        return false;
    }
    if (std::isnan(db)) {
        log::warn("AudioMixer: ignoring a NaN level for '{}'", name);
        return false;
    }
    p->db = db;
    push(p->group);
    return true;
}

bool AudioMixer::getFloat(std::string_view name, float& out) const {
    const Parameter* p = find(name);
    if (!p)
        return false;
    out = p->db;
    return true;
}

float AudioMixer::groupGain(AudioGroup group) const {
    float gain = 1.0f;
    for (auto& p : parameters_)
        if (p.group == group)
            gain *= dbToGain(p.db);
    return gain;
}

void AudioMixer::setBackend(AudioBackend* backend) {
    backend_ = backend;
    push(AudioGroup::Music);
    push(AudioGroup::Sounds);
}

void AudioMixer::push(AudioGroup group) {
    if (backend_)
        backend_->setGroupGain(group, groupGain(group));
}

} // namespace rm

#include "engine/audio/Audio.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace rm {

Audio::Audio(AudioBackend* backend) {
    mixer_.setBackend(backend);
}

Audio* Audio::of(const Scene& scene) {
    return scene.service<Audio>();
}

void Audio::attach(Scene& scene) {
    scene.setService<Audio>(this);
}

void Audio::setBackend(AudioBackend* backend) {
    if (backend == mixer_.backend())
        return;
    if (AudioBackend* old = mixer_.backend(); old && !music_.empty())
        old->stopMusic();
    mixer_.setBackend(backend);
    // A new device starts from silence; bring the music along so a switch keeps playing.
    if (backend && !music_.empty() && !backend->playMusic(music_, musicLoop_, 1.0f)) {
        log::warn("Audio: could not play music '{}'", music_);
        music_.clear();
    }
}

bool Audio::playOneShot(const std::string& name, float volumeScale) {
    AudioBackend* b = mixer_.backend();
    if (!b)
        return false;
    if (std::isnan(volumeScale))
        volumeScale = 1.0f;
    volumeScale = std::clamp(volumeScale, 0.0f, 1.0f);
    if (!b->playSound(name, volumeScale)) {
        log::warn("Audio: could not play sound '{}'", name);
        return false;
    }
    return true;
}

bool Audio::playMusic(const std::string& name, bool loop) {
    AudioBackend* b = mixer_.backend();
    music_ = name;
    musicLoop_ = loop;
    if (!b)
        return false;
    if (!b->playMusic(name, loop, 1.0f)) {
        log::warn("Audio: could not play music '{}'", name);
        music_.clear();
        return false;
    }
    return true;
}

void Audio::stopMusic() {
    music_.clear();
    if (AudioBackend* b = mixer_.backend())
        b->stopMusic();
}

} // namespace rm

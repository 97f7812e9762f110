#include "ui/settings/MixerLevels.h"

#include "core/PlayerData.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace rm {

float MixerLevels::SliderToDb(float v) {
    if (!(v > 0))
        return kSilentDb;
    return std::max(kSilentDb, 20.0f * std::log10(v));
}

float MixerLevels::SliderValueFor(float saved) {
    if (saved == -FLT_MAX || std::isnan(saved))
        return kSliderDefault;
    return std::clamp(saved, kSliderMin, kSliderMax);
}

float MixerLevels::MusicLevel(float slider, bool musicOn, bool soundOn) {
    return musicOn && soundOn ? SliderToDb(slider) : kSilentDb;
}

float MixerLevels::SoundsLevel(bool sfxOn, bool soundOn) {
    return sfxOn && soundOn ? 0.0f : kSilentDb;
}

void MixerLevels::ApplyFirstFrame(AudioMixer& mixer, const PlayerData& prefs) {
    mixer.setFloat(AudioMixer::kMusicVolume,
                   prefs.musicEnabled && prefs.soundOn ? kFirstFrameMusicDb : kSilentDb);
    mixer.setFloat(AudioMixer::kSoundsVolume, SoundsLevel(prefs.sfxEnabled, prefs.soundOn));
}

std::function<void()> MixerLevels::FirstFrameStage(Scene& scene) {
    return [&scene] {
        Audio* audio = Audio::of(scene);
        const PlayerData* prefs = PlayerData::instance();
        if (!audio) {
            log::info("mixer levels: the scene has no sound; nothing to set");
            return;
        }
        if (!prefs) {
            log::warn("mixer levels: no preferences were read; the mixer keeps its levels");
            return;
        }
        ApplyFirstFrame(audio->mixer(), *prefs);
    };
}

} // namespace rm

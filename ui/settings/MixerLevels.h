#pragma once
// The two mixer levels the sound switches and the music slider decide, in decibels. The
// slider holds a linear gain; its level is 20 x log10 of it, so the slider's range stays above
// 0 (kSliderMin, where the level reaches silence).
//
// At the first frame of the game, before the settings popup has ever been shown, the levels
// come from the saved switches alone, the music at a fixed level (a gain of 0.56): the saved
// music volume reaches the mixer only when the settings popup first starts or its slider
// moves. The game-state hub runs that first-frame step through its hook:
//
//   hub->mixerLevelsStage = MixerLevels::FirstFrameStage(scene);
#include "core/Forward.h"
#include "engine/scene/Forward.h"

#include <functional>

namespace rm {

class AudioMixer;

class MixerLevels {
  public:
    static constexpr float kSilentDb = -80.0f;
    // 20 x log10(0.56) as a 32-bit float (bits C0A128E0).
    static constexpr float kFirstFrameMusicDb = -5.0362396f;
    // The slider's range: a gain of 1e-4 is -80 dB, silence.
    static constexpr float kSliderMin = 0.0001f;
    static constexpr float kSliderMax = 1.0f;
    // What the slider shows while the player has never moved it.
    static constexpr float kSliderDefault = 1.0f;

    // 20 x log10(v); silence for a value at or below 0 (or not a number), never below -80.
    static float SliderToDb(float v);
    // The saved music volume as the slider shows it: the default when never set (the smallest
    // float), else clamped into the slider's range.
    static float SliderValueFor(float savedMusicVolume);

    static float MusicLevel(float slider, bool musicOn, bool soundOn);
    static float SoundsLevel(bool sfxOn, bool soundOn);

    // The first-frame levels from the preferences.
    static void ApplyFirstFrame(AudioMixer& mixer, const PlayerData& prefs);
    // The hub's first-frame hook: the scene's mixer from the preferences of this run. Without
    // sound in the scene or without preferences it says so once and sets nothing.
    static std::function<void()> FirstFrameStage(Scene& scene);
};

} // namespace rm

/*
 * Plays named sounds on a fixed set of SDL_mixer channels and one music track beside them. The
 * constructor sets `open` only once both SDL's audio subsystem and the mixer are up, and mixer
 * calls elsewhere wait on that flag. Decoded sounds stay cached until destruction, while names
 * that failed go into one set shared by sounds and music, so asking again costs no disk access.
 * Volume is the caller's gain times its group's gain; both are kept apart so that a group change
 * can rescale what is already playing.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <map>
#include <set>
#include <system_error>
#include <vector>

namespace rm {
namespace {
constexpr int kChannels = 16;

// Maps a 0..1 gain to the mixer's integer scale, where MIX_MAX_VOLUME is 128: 0.5 gives 64, and
// 1.7 is clamped to 128. NaN passes through clamp unchanged, so it is caught first; infinity also
// ends up as silence, not full volume.
int volume(float gain) {
    if (!std::isfinite(gain))
        return 0;
    return int(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

// Sound names come from code and the catalogue; keep them inside the sounds folder.
bool safeName(const std::string& name) {
    // The empty test must come first, as front() needs a character. A leading '/' is refused
    // because joining an absolute path to `dir` would discard `dir`. Subfolders such as "ui/click"
    // pass.
    return !name.empty() && name.find("..") == std::string::npos && name.front() != '/' &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// Without a sound card libasound prints a page of complaints to stderr as SDL probes it; the
// game says "no audio device" once instead. libasound is loaded by SDL on demand, so reach
// its error hook the same way (and keep it loaded, so SDL gets this very copy).
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void quietAlsaHandler(const char*, int, const char*, int, const char*, ...) {}
void quietAlsa() {
    static bool done = false;
    if (done)
        return;
    // Set before the attempt, so a failed load is not tried again.
    done = true;
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!lib)
        return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(quietAlsaHandler);
}

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
} // namespace

struct SdlAudioBackend::Impl {
    std::filesystem::path dir;
    bool open = false;
    bool subsystem = false;
    float groupGain[2] = {1, 1}; // Music, Sounds
    // The gain last requested per channel, before the group gain is applied.
    std::vector<float> channelGain = std::vector<float>(kChannels, 1.f);
    // The mixer plays straight from these chunks, so an entry must not be freed while a channel
    // may still use it.
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks;
    std::set<std::string> missing; // logged once each
    std::unique_ptr<Mix_Music, MusicDeleter> music;
    std::string musicName;
    float musicGain = 1;

    float group(AudioGroup g) const { return groupGain[g == AudioGroup::Music ? 0 : 1]; }

    // Tries .ogg before .wav, so the .ogg wins when both exist. The error_code overload turns a
    // file system error into "not found" instead of an exception; an empty path means neither file
    // was found.
    std::filesystem::path find(const std::string& name) const {
        std::error_code ec;
        for (const char* ext : {".ogg", ".wav"}) {
            std::filesystem::path p = dir / (name + ext);
            if (std::filesystem::is_regular_file(p, ec))
                return p;
        }
        return {};
    }

    void reportMissing(const std::string& name, const std::string& why) {
        if (missing.insert(name).second)
            log::warn("audio: cannot play {}: {}", name, why);
    }
};

SdlAudioBackend::SdlAudioBackend(std::filesystem::path soundsDir) : impl_(std::make_unique<Impl>()) {
    impl_->dir = std::move(soundsDir);
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::info("audio: no audio device ({}); the game runs silent", SDL_GetError());
        return;
    }
    // Kept apart from `open`: if the mixer fails to open below, the destructor must still shut
    // this subsystem down.
    impl_->subsystem = true;
    Mix_Init(MIX_INIT_OGG);
    // 1024 sample frames at 44100 Hz is a buffer of about 23 ms, which adds to the delay before a
    // sound is heard.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::info("audio: no audio device ({}); the game runs silent", Mix_GetError());
        return;
    }
    impl_->open = true;
    Mix_AllocateChannels(kChannels);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (impl_->open) {
        // Playback stops first, then the music and chunks are freed, and only then does the device
        // close. Left to Impl's own destructor, they would be freed after the mixer had shut down.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        impl_->music.reset();
        impl_->chunks.clear();
        Mix_CloseAudio();
    }
    if (impl_->subsystem) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool SdlAudioBackend::available() const {
    return impl_->open;
}

bool SdlAudioBackend::playSound(const std::string& name, float gain) {
    if (!impl_->open)
        return false;
    if (!safeName(name)) {
        impl_->reportMissing(name, "not a sound name");
        return false;
    }
    Mix_Chunk* chunk = nullptr;
    // The cache is consulted before `missing`, so a sound that has loaded keeps playing even if
    // the same name later fails as music.
    if (auto it = impl_->chunks.find(name); it != impl_->chunks.end()) {
        chunk = it->second.get();
    } else {
        if (impl_->missing.count(name))
            return false;
        std::filesystem::path p = impl_->find(name);
        if (p.empty()) {
            impl_->reportMissing(name, "no " + (impl_->dir / (name + ".ogg")).string() + " or .wav");
            return false;
        }
        std::unique_ptr<Mix_Chunk, ChunkDeleter> loaded(Mix_LoadWAV(p.c_str()));
        if (!loaded) {
            impl_->reportMissing(name, p.string() + ": " + Mix_GetError());
            return false;
        }
        chunk = impl_->chunks.emplace(name, std::move(loaded)).first->second.get();
    }
    // Pick the channel first so its volume is right from the first sample; when all are busy
    // the oldest sound gives way.
    int channel = -1;
    for (int i = 0; i < kChannels && channel < 0; ++i)
        if (Mix_Playing(i) == 0)
            channel = i;
    if (channel < 0) {
        // Mix_GroupOldest returns -1 if the channels fell idle since the loop above looked; max
        // then settles on channel 0.
        channel = std::max(0, Mix_GroupOldest(-1));
        Mix_HaltChannel(channel);
    }
    float g = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
    impl_->channelGain[size_t(channel)] = g;
    // With a gain of 0.5 and a Sounds group at 0.5, the product 0.25 becomes mixer volume 32.
    Mix_Volume(channel, volume(g * impl_->group(AudioGroup::Sounds)));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) {
        log::debug("audio: {} did not start: {}", name, Mix_GetError());
        return false;
    }
    return true;
}

bool SdlAudioBackend::playMusic(const std::string& name, bool loop, float gain) {
    if (!impl_->open)
        return false;
    if (!safeName(name)) {
        impl_->reportMissing(name, "not a music name");
        return false;
    }
    // A track that is still loaded under this name skips the disk and is simply started again with
    // the new gain.
    if (impl_->musicName != name || !impl_->music) {
        if (impl_->missing.count(name))
            return false;
        std::filesystem::path p = impl_->find(name);
        if (p.empty()) {
            impl_->reportMissing(name, "no " + (impl_->dir / (name + ".ogg")).string() + " or .wav");
            return false;
        }
        // Reached only once a file was found, so a missing name leaves the current track playing,
        // whereas a file that fails to load leaves silence.
        Mix_HaltMusic();
        impl_->music.reset(Mix_LoadMUS(p.c_str()));
        impl_->musicName = impl_->music ? name : std::string();
        if (!impl_->music) {
            impl_->reportMissing(name, p.string() + ": " + Mix_GetError());
            return false;
        }
    }
    impl_->musicGain = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
    Mix_VolumeMusic(volume(impl_->musicGain * impl_->group(AudioGroup::Music)));
    if (Mix_PlayMusic(impl_->music.get(), loop ? -1 : 0) != 0) {
        log::debug("audio: music {} did not start: {}", name, Mix_GetError());
        return false;
    }
    return true;
}

// The track stays loaded, so playing the same name again needs no reload.
void SdlAudioBackend::stopMusic() {
    if (impl_->open)
        Mix_HaltMusic();
}

void SdlAudioBackend::setGroupGain(AudioGroup group, float gain) {
    float g = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 0.f;
    // Stored even without a device.
    impl_->groupGain[group == AudioGroup::Music ? 0 : 1] = g;
    if (!impl_->open)
        return;
    if (group == AudioGroup::Music) {
        Mix_VolumeMusic(volume(impl_->musicGain * g));
    } else {
        // Rescaling starts from the stored channel gains, not the current volumes, so changes do
        // not compound: a group taken to 0 and back to 1 restores each sound's level.
        for (int i = 0; i < kChannels; ++i)
            Mix_Volume(i, volume(impl_->channelGain[size_t(i)] * g));
    }
}

} // namespace rm

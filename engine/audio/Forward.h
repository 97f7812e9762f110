#pragma once
// Forward declarations of the audio module, for headers that only pass these around.
namespace rm {
class Audio;
class AudioBackend;
class AudioMixer;
class RecordingAudioBackend;
enum class AudioGroup;
} // namespace rm

#pragma once
// The scene with no window and no audio device: frames at a fixed step of 1/fps seconds, the
// wall clock simulated and moved on with every frame, and screenshots drawn by SDL's software
// renderer (no display needed). Tests and the automation driver run the game on it.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/time/WallClock.h"
#include "platform/sdl/FontCache.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace rm {

class AppServices;
class Audio;
class AudioBackend;
class HeadlessAppServices;
class RecordingAudioBackend;
class Scene;
class SoftwareCanvas;

class HeadlessRunner {
  public:
    struct Options {
        std::filesystem::path assetsDir; // sprites for screenshots
        // Where the simulated wall clock starts; the real local time now when unset.
        std::optional<LocalDateTime> start;
        Vec2 screenSize{1920, 1080};
        FontFiles fonts;
    };

    // Registers text metrics (DejaVu when the fonts load, approximate otherwise), a recording
    // audio backend and application services with the scene, and simulates the wall clock.
    // A non-positive fps is taken as 60.
    HeadlessRunner(Scene& scene, int fps, Options options);
    HeadlessRunner(Scene& scene, int fps = 60);
    // Takes its services off the scene again; the wall clock goes back to the machine's if it
    // was not simulated before.
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Starts the scene (Awake, OnEnable) unless it was started; runFrames does it too.
    void start();

    int fps() const { return fps_; }
    float frameStep() const { return step_; }
    // Runs up to `frames` frames of 1/fps seconds each; stops early once the game asked to
    // quit. Returns the frames run.
    std::int64_t runFrames(std::int64_t frames);
    // Runs `seconds` of game time as whole frames, rounding up (0.1 s at 60 fps is 6 frames).
    std::int64_t runFor(double seconds);
    static std::int64_t framesFor(double seconds, int fps);

    // Draws the current frame at width x height pixels and writes it as a PNG. The scene is
    // laid out at that size for the picture, then set back. Returns an error text naming the
    // file (a sprite that cannot be drawn, a file that cannot be written), empty on success.
    std::string screenshot(const std::filesystem::path& path, int width, int height);
    std::string screenshot(const std::filesystem::path& path);

    bool quitRequested() const;
    bool fontsLoaded() const { return fonts_ != nullptr; }
    TextMetrics& textMetrics() { return *metrics_; }
    RecordingAudioBackend& audio() { return *audioBackend_; }
    HeadlessAppServices& appServices() { return *appServices_; }

  private:
    Scene& scene_;
    int fps_;
    float step_;
    Options options_;
    bool clockWasSimulated_;
    // The wall clock is kept as a base plus the time run, not as a sum of tiny steps on a
    // large number of seconds, which would drift from the engine clock over a long wait.
    double wallBase_ = 0;
    double wallRun_ = 0;
    double wallLastSet_ = 0;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextMetrics> metrics_;
    std::unique_ptr<RecordingAudioBackend> audioBackend_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<HeadlessAppServices> appServices_;
    std::unique_ptr<SoftwareCanvas> canvas_;
    DrawList drawList_;
    // What the scene had before, put back when the runner goes.
    TextMetrics* prevMetrics_ = nullptr;
    AudioBackend* prevBackend_ = nullptr;
    AppServices* prevApp_ = nullptr;
    Audio* sceneAudio_ = nullptr;
    AudioBackend* sceneAudioBackend_ = nullptr;
};

} // namespace rm

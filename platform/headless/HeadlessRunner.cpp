/*
 * Runs a scene frame by frame on a simulated clock, with its own text, audio and application
 * services in place of the scene's. The constructor saves what the scene had before replacing it
 * and the destructor puts it back, so the scene must outlive the runner. runFor turns seconds into
 * frames for runFrames, which moves the wall clock and then ticks the scene. screenshot lays the
 * scene out at the picture's size and draws it on a canvas kept between calls.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "platform/headless/HeadlessAppServices.h"
#include "platform/sdl/AssetError.h"
#include "platform/sdl/SceneFrame.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/TtfTextMetrics.h"

#include <cmath>

namespace rm {

HeadlessRunner::HeadlessRunner(Scene& scene, int fps) : HeadlessRunner(scene, fps, Options{}) {}

// step_ reads fps_, which is declared before it and already corrected: an fps of 0 becomes 60 and
// a step of 1/60 s. clockWasSimulated_ is read before the body starts simulating.
HeadlessRunner::HeadlessRunner(Scene& scene, int fps, Options options)
    : scene_(scene), fps_(fps > 0 ? fps : 60), step_(1.0f / float(fps_)), options_(std::move(options)),
      clockWasSimulated_(WallClock::simulated()) {
    WallClock::simulate(options_.start ? *options_.start : WallClock::now());
    // Read back from the clock, so the first frame does not take its starting time for an outside
    // change.
    wallBase_ = wallLastSet_ = WallClock::nowSeconds();

    try {
        fonts_ = std::make_unique<FontCache>(options_.fonts);
        metrics_ = std::make_unique<TtfTextMetrics>(*fonts_);
    } catch (const AssetError& e) {
        // Layout still works with approximate widths; screenshots then show no text.
        log::info("headless: {}; text is measured approximately and not drawn", e.what());
        // The cache may have loaded and the metrics failed; null here keeps fontsLoaded() in step
        // with the approximate metrics.
        fonts_.reset();
        metrics_ = std::make_unique<ApproximateTextMetrics>();
    }
    audioBackend_ = std::make_unique<RecordingAudioBackend>();
    appServices_ = std::make_unique<HeadlessAppServices>();

    // Saved before any setService below; later, the runner's own services would be saved as the
    // old ones.
    prevMetrics_ = scene_.service<TextMetrics>();
    prevBackend_ = scene_.service<AudioBackend>();
    prevApp_ = scene_.service<AppServices>();
    sceneAudio_ = scene_.service<Audio>();
    scene_.setService<TextMetrics>(metrics_.get());
    scene_.setService<AudioBackend>(audioBackend_.get());
    scene_.setService<AppServices>(appServices_.get());
    // An Audio the scene already has is kept and only its backend swapped; otherwise the runner
    // makes one.
    if (sceneAudio_) {
        sceneAudioBackend_ = sceneAudio_->backend();
        sceneAudio_->setBackend(audioBackend_.get());
    } else {
        audio_ = std::make_unique<Audio>(audioBackend_.get());
        audio_->attach(scene_);
    }
    // A zero or negative size leaves the scene's own size alone.
    if (options_.screenSize.x > 0 && options_.screenSize.y > 0)
        scene_.setScreenSize(options_.screenSize);
}

HeadlessRunner::~HeadlessRunner() {
    if (sceneAudio_)
        sceneAudio_->setBackend(sceneAudioBackend_);
    // Null when the runner made its own Audio, so the scene lets go of it before the members are
    // destroyed.
    scene_.setService<Audio>(sceneAudio_);
    scene_.setService<TextMetrics>(prevMetrics_);
    scene_.setService<AudioBackend>(prevBackend_);
    scene_.setService<AppServices>(prevApp_);
    canvas_.reset();
    if (!clockWasSimulated_)
        WallClock::useRealClock();
}

void HeadlessRunner::start() {
    if (!scene_.started())
        scene_.start();
}

bool HeadlessRunner::quitRequested() const {
    return appServices_->quitRequested();
}

std::int64_t HeadlessRunner::runFrames(std::int64_t frames) {
    start();
    std::int64_t run = 0;
    // Quit is tested between frames, so the frame that asks for it still counts: a quit in frame 3
    // of 10 returns 3, and later calls run none.
    for (; run < frames && !quitRequested(); ++run) {
        // The wall clock moves by the very step the engine clock takes, so the two never
        // drift apart however long a script waits. Someone else moving it (a test putting
        // the clock a day ahead) moves the base with it.
        double now = WallClock::nowSeconds();
        // Exact comparison works because wallLastSet_ was read back from the clock. With base 1000
        // and 5 s run, a jump from 1005 to 2005 makes the base 2000, and the run time carries on
        // from there.
        if (now != wallLastSet_)
            wallBase_ = now - wallRun_;
        wallRun_ += double(step_);
        // Moves by the gap to the computed target, so rounding in one frame is made up in the
        // next.
        WallClock::advance(wallBase_ + wallRun_ - now);
        wallLastSet_ = WallClock::nowSeconds();
        scene_.tick(step_);
    }
    return run;
}

std::int64_t HeadlessRunner::framesFor(double seconds, int fps) {
    // Written as a negation so that NaN also gives no frames.
    if (!(seconds > 0) || fps <= 0)
        return 0;
    // 0.1 * 60 is 6.000000000000001 in binary; that is six frames, not seven.
    return std::int64_t(std::ceil(seconds * double(fps) - 1e-6));
}

std::int64_t HeadlessRunner::runFor(double seconds) {
    return runFrames(framesFor(seconds, fps_));
}

std::string HeadlessRunner::screenshot(const std::filesystem::path& path) {
    Vec2 size = scene_.screenSize();
    return screenshot(path, int(size.x), int(size.y));
}

std::string HeadlessRunner::screenshot(const std::filesystem::path& path, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384)
        return "picture size out of range: " + std::to_string(width) + "x" + std::to_string(height);
    try {
        // The canvas is rebuilt only when the size changes, so repeated screenshots of one size
        // share it.
        if (!canvas_ || canvas_->width() != width || canvas_->height() != height)
            canvas_ = std::make_unique<SoftwareCanvas>(width, height, options_.assetsDir, fonts_.get());
        // Restores the screen size from its destructor, so the scene gets it back even when
        // building the frame throws.
        struct ScreenSizeFor {
            Scene& scene;
            Vec2 before;
            ScreenSizeFor(Scene& s, Vec2 size) : scene(s), before(s.screenSize()) {
                scene.setScreenSize(size);
            }
            ~ScreenSizeFor() { scene.setScreenSize(before); }
        };
        {
            // Only building the list needs the picture's size; the scene has its own back before
            // drawing starts.
            ScreenSizeFor picture(scene_, Vec2{float(width), float(height)});
            drawList_.clear();
            buildSceneFrame(scene_, drawList_);
        }
        canvas_->renderer().setClearColor(sceneClearColor(scene_));
        canvas_->draw(drawList_);
    } catch (const AssetError& e) {
        return e.what();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    std::string why;
    if (!canvas_->savePng(path, &why))
        return "cannot write " + path.string() + ": " + why;
    return {};
}

} // namespace rm

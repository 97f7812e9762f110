#include "platform/sdl/SdlGameLoop.h"

#include "engine/audio/Audio.h"
#include "engine/core/AppServices.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SceneFrame.h"
#include "platform/sdl/SdlAppServices.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareGl.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "platform/sdl/TtfTextMetrics.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <thread>

namespace rm {
namespace {

// Puts the platform's services on the scene for the run and the scene's own back afterwards,
// so nothing keeps pointing at a backend that died with the loop.
class ServiceScope {
  public:
    ServiceScope(Scene& scene, TextMetrics* metrics, AudioBackend* backend, AppServices* app, Audio* ownAudio)
        : scene_(scene), metrics_(scene.service<TextMetrics>()), backend_(scene.service<AudioBackend>()),
          app_(scene.service<AppServices>()), sceneAudio_(scene.service<Audio>()) {
        scene.setService<TextMetrics>(metrics);
        scene.setService<AudioBackend>(backend);
        scene.setService<AppServices>(app);
        if (sceneAudio_) {
            sceneBackend_ = sceneAudio_->backend();
            sceneAudio_->setBackend(backend);
        } else if (ownAudio) {
            ownAudio->attach(scene);
        }
    }
    ~ServiceScope() {
        if (sceneAudio_) {
            sceneAudio_->setBackend(sceneBackend_);
        }
        scene_.setService<Audio>(sceneAudio_);
        scene_.setService<TextMetrics>(metrics_);
        scene_.setService<AudioBackend>(backend_);
        scene_.setService<AppServices>(app_);
    }
    ServiceScope(const ServiceScope&) = delete;
    ServiceScope& operator=(const ServiceScope&) = delete;

  private:
    Scene& scene_;
    TextMetrics* metrics_;
    AudioBackend* backend_;
    AppServices* app_;
    Audio* sceneAudio_;
    AudioBackend* sceneBackend_ = nullptr;
};

// The drivers SDL may choose by itself that show nothing on any screen.
bool windowlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

constexpr int kMinWidth = 640, kMinHeight = 360;

// Whether enough of a window there (a title bar's worth) would be on one of the screens now
// attached, so that a window last seen on a screen since unplugged is not opened out of reach.
bool onSomeDisplay(int x, int y, int w, int h) {
    const int displays = SDL_GetNumVideoDisplays();
    for (int i = 0; i < displays; ++i) {
        SDL_Rect b{};
        if (SDL_GetDisplayBounds(i, &b) != 0)
            continue;
        SDL_Rect window{x, y, w, std::min(h, 48)}, seen{};
        if (SDL_IntersectRect(&window, &b, &seen) == SDL_TRUE && seen.w >= 64)
            return true;
    }
    return false;
}

// Whether the player named this driver in SDL_VIDEODRIVER.
bool askedFor(std::string_view driver) {
    const char* env = std::getenv("SDL_VIDEODRIVER");
    return env && driver == env;
}

} // namespace

SdlGameLoop::SdlGameLoop(Scene& scene, SdlOptions options) : scene_(scene), options_(std::move(options)) {}

SdlGameLoop::~SdlGameLoop() {
    // Textures before their renderer, the renderer before its window.
    layer_.reset();
    renderer_.reset();
    metrics_.reset();
    fonts_.reset();
    sdlRenderer_.reset();
    window_.reset();
    audio_.reset();
    audioBackend_.reset();
    if (videoInit_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlGameLoop::open() {
    // A windowed game should not switch off the desktop's compositor or its screensaver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // A touch also arrives as a made-up mouse event, which the input bridge skips; the other
    // way round (mouse as touch) would double the mouse's finger 0.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::error("cannot open a window: {}", SDL_GetError());
        return false;
    }
    videoInit_ = true;
    // With no display SDL quietly falls back to a driver that draws nowhere, and the game
    // would run with no window at all. Those are only for a player who asks for them.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && windowlessDriver(driver) && !askedFor(driver)) {
        log::error("cannot open a window: no display (SDL found none and fell back to its '{}' driver; set "
                   "SDL_VIDEODRIVER={} to run without one)",
                   driver, driver);
        return false;
    }

    // Where the last run left the window, unless that place is on no screen any more.
    std::optional<WindowPlacement> last;
    if (!options_.placementFile.empty())
        last = WindowPlacement::load(options_.placementFile);
    bool fullscreen = last ? last->fullscreen : options_.fullscreen;
    int w = std::max(kMinWidth, last ? last->width : options_.windowWidth);
    int h = std::max(kMinHeight, last ? last->height : options_.windowHeight);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (last && last->hasPosition && onSomeDisplay(last->x, last->y, w, h)) {
        x = last->x;
        y = last->y;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(options_.title.c_str(), x, y, w, h, flags));
    if (!window_) {
        log::error("cannot open a window: {}", SDL_GetError());
        return false;
    }
    // Below this the reference layout would shrink past reading.
    SDL_SetWindowMinimumSize(window_.get(), kMinWidth, kMinHeight);
    // Full screen hides the windowed size: keep the one it was opened with to come back to.
    windowed_.width = w;
    windowed_.height = h;
    windowed_.hasPosition = x != int(SDL_WINDOWPOS_CENTERED);
    windowed_.x = windowed_.hasPosition ? x : 0;
    windowed_.y = windowed_.hasPosition ? y : 0;
    notePlacement();
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (options_.vsync)
        rflags |= SDL_RENDERER_PRESENTVSYNC;
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
    if (!sdlRenderer_) {
        log::info("video: no accelerated renderer ({}), drawing in software", SDL_GetError());
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    } else if (const std::string gl = openGlRendererName(sdlRenderer_.get());
               isSoftwareGl(gl) && !std::getenv("SDL_RENDER_DRIVER")) {
        // A player who names a render driver gets it, software OpenGL or not.
        log::info("video: the OpenGL here is a software rasteriser ({}); drawing with SDL's own software "
                  "renderer instead",
                  gl);
        sdlRenderer_.reset(); // a window takes one renderer at a time
        // The software renderer's frame goes to the window through the X server's shared
        // memory, not through another OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!sdlRenderer_) {
        log::error("cannot open a window: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdlRenderer_.get(), &info);

    fonts_ = std::make_unique<FontCache>(options_.fonts);
    metrics_ = std::make_unique<TtfTextMetrics>(*fonts_);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_.get(), options_.assetsDir, fonts_.get());
    // Enough new sizes a frame to keep every core busy, few enough that a zoom stays smooth.
    renderer_->setNewSizesPerFrame(int(std::max(2u, std::thread::hardware_concurrency())));
    audioBackend_ = std::make_unique<SdlAudioBackend>(options_.assetsDir / "sounds");
    appServices_ = std::make_unique<SdlAppServices>([this] { requestQuit(); });
    updateViewport();
    log::info("video: {} renderer{}, {}x{} pixels", info.name ? info.name : "?",
              (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? " with vsync" : "", int(output_.x),
              int(output_.y));
    return true;
}

void SdlGameLoop::updateViewport() {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    if (SDL_GetRendererOutputSize(sdlRenderer_.get(), &ow, &oh) != 0 || ow <= 0 || oh <= 0) {
        ow = ww;
        oh = wh;
    }
    input_.setViewport(ww, wh, ow, oh);
    output_ = {float(ow), float(oh)};
    if (ow > 0 && oh > 0)
        scene_.setScreenSize(output_);
    lastFrame_.invalidate();
    layerCount_ = 0;
}

void SdlGameLoop::setVisible(bool visible) {
    if (visible == visible_)
        return;
    visible_ = visible;
    // A minimised game is a phone game sent to the background: the scene is told it pauses.
    scene_.setApplicationPaused(!visible);
    if (visible) {
        updateViewport();
        nextFrame_ = Clock::now();
    }
}

void SdlGameLoop::notePlacement() {
    if (!window_)
        return;
    const Uint32 flags = SDL_GetWindowFlags(window_.get());
    if ((flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_HIDDEN)) !=
        0)
        return;
    SDL_GetWindowSize(window_.get(), &windowed_.width, &windowed_.height);
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_.get(), &x, &y);
    // A window the desktop has not placed yet (or a driver without positions) has none to keep.
    if (x != int(SDL_WINDOWPOS_CENTERED) && x != int(SDL_WINDOWPOS_UNDEFINED)) {
        windowed_.hasPosition = true;
        windowed_.x = x;
        windowed_.y = y;
    }
}

WindowPlacement SdlGameLoop::placement() const {
    WindowPlacement p = windowed_;
    p.fullscreen = window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                                  SDL_WINDOW_FULLSCREEN_DESKTOP;
    return p;
}

void SdlGameLoop::savePlacement() const {
    if (!options_.placementFile.empty() && window_)
        placement().save(options_.placementFile);
}

void SdlGameLoop::minimiseWindow() {
    if (window_)
        SDL_MinimizeWindow(window_.get());
}
void SdlGameLoop::restoreWindow() {
    if (window_)
        SDL_RestoreWindow(window_.get());
}
void SdlGameLoop::toggleFullscreen() {
    if (!window_)
        return;
    bool full =
        (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::warn("video: cannot switch full screen: {}", SDL_GetError());
    updateViewport();
}

void SdlGameLoop::handleEvent(const SDL_Event& e) {
    if (input_.handle(e, scene_.input())) {
        if (e.type == SDL_KEYDOWN && e.key.repeat == 0 && e.key.keysym.sym == SDLK_F11)
            toggleFullscreen();
        return;
    }
    switch (e.type) {
    case SDL_QUIT:
        quit_ = true;
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The textures are gone with the device; draw everything afresh.
        renderer_->sprites().clear();
        if (renderer_->texts())
            renderer_->texts()->clear();
        layer_.reset();
        layerCount_ = 0;
        lastFrame_.invalidate();
        break;
    case SDL_WINDOWEVENT:
        if (e.window.windowID != SDL_GetWindowID(window_.get()))
            break;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            updateViewport();
            notePlacement();
            break;
        case SDL_WINDOWEVENT_MOVED:
            notePlacement();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            lastFrame_.invalidate();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            scene_.setApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_.reset();
            scene_.setApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: {
            // The flags, not the event, say what the window is now: making the renderer can
            // hide and show the new window a few times before the first frame, and those
            // stale events must not pause and resume the game.
            Uint32 flags = SDL_GetWindowFlags(window_.get());
            setVisible((flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0);
            break;
        }
        case SDL_WINDOWEVENT_CLOSE:
            quit_ = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void SdlGameLoop::drawFrame() {
    drawList_.clear();
    buildSceneFrame(scene_, drawList_);
    if (Color bg = sceneClearColor(scene_); !(bg == renderer_->clearColor())) {
        renderer_->setClearColor(bg);
        lastFrame_.invalidate();
    }
    if (!lastFrame_.update(drawList_))
        return; // the screen already shows this frame
    if (!drawOverLayer(lastFrame_.commonPrefix())) {
        layerCount_ = 0;
        renderer_->clear();
        // A sprite drawn stretched from another size is not the frame to keep: draw it again.
        if (!renderer_->render(drawList_))
            lastFrame_.invalidate();
    }
    SDL_RenderPresent(sdlRenderer_.get());
    ++presented_;
}

bool SdlGameLoop::drawOverLayer(size_t common) {
    // Fewer still commands than this are not worth a copy of the whole window.
    constexpr size_t kMinLayer = 16;
    SDL_Renderer* r = sdlRenderer_.get();
    if (common < kMinLayer || SDL_RenderTargetSupported(r) != SDL_TRUE)
        return false;
    const int w = int(output_.x), h = int(output_.y);
    int tw = 0, th = 0;
    if (layer_ && (SDL_QueryTexture(layer_.get(), nullptr, nullptr, &tw, &th) != 0 || tw != w || th != h))
        layer_.reset();
    if (!layer_) {
        layer_.reset(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
        layerCount_ = 0;
        if (!layer_)
            return false;
        SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    }
    // The layer holds more than is still on screen: draw it again up to where the frames part.
    if (layerCount_ == 0 || common < layerCount_) {
        if (SDL_SetRenderTarget(r, layer_.get()) != 0)
            return false;
        renderer_->clear();
        const bool whole = renderer_->render(drawList_, 0, common);
        SDL_SetRenderTarget(r, nullptr);
        // A stretched sprite in the layer would stay stretched as long as the layer lives.
        if (!whole)
            return false;
        layerCount_ = common;
    }
    SDL_RenderSetClipRect(r, nullptr);
    SDL_RenderCopy(r, layer_.get(), nullptr, nullptr);
    if (!renderer_->render(drawList_, layerCount_, drawList_.size()))
        lastFrame_.invalidate();
    return true;
}

void SdlGameLoop::waitForNextFrame(bool presented) {
    // Vsync paces presented frames on a real display; the cap paces the rest (frames that
    // were skipped as unchanged, and displays without vsync, like a virtual X server).
    int fps = options_.fpsCap > 0 ? options_.fpsCap : (presented ? 0 : 60);
    if (fps <= 0)
        return;
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    auto now = Clock::now();
    nextFrame_ += period;
    if (nextFrame_ < now - period)
        nextFrame_ = now; // fell behind: do not rush to catch up
    if (nextFrame_ > now)
        std::this_thread::sleep_until(nextFrame_);
}

void SdlGameLoop::waitMinimised() {
    int rate = std::max(1, options_.minimisedTicksPerSecond);
    auto due =
        lastTick_ + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    while (!quit_ && !visible_) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - Clock::now()).count();
        if (left <= 0)
            break;
        SDL_Event e;
        // Sleeps in the event queue, so a restore wakes the loop at once.
        if (SDL_WaitEventTimeout(&e, int(left)) == 1)
            handleEvent(e);
    }
}

int SdlGameLoop::run() {
    if (!window_)
        return 1;
    // The scene's own Audio (and its mixer levels) gets the device; without one the loop
    // lends it one for the run.
    if (!scene_.service<Audio>())
        audio_ = std::make_unique<Audio>(audioBackend_.get());
    ServiceScope services(scene_, metrics_.get(), audioBackend_.get(), appServices_.get(), audio_.get());
    updateViewport();
    if (!scene_.started())
        scene_.start();
    lastTick_ = Clock::now();
    nextFrame_ = lastTick_;
    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e) == 1)
            handleEvent(e);
        if (quit_)
            break;
        if (options_.onFrame)
            options_.onFrame(*this);
        if (quit_)
            break;
        auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - lastTick_).count();
        lastTick_ = now;
        scene_.tick(dt);
        ++ticks_;
        if (quit_)
            break;
        if (visible_) {
            std::uint64_t before = presented_;
            drawFrame();
            waitForNextFrame(presented_ != before);
        } else {
            waitMinimised();
        }
    }
    savePlacement();
    return 0;
}

} // namespace rm

#pragma once
// The desktop frame loop behind runSdlGame: one window, events into the scene's Input, a
// tick, the frame drawn and presented when it changed, then a wait for the next frame. While
// the window is minimised or hidden nothing is drawn and the scene ticks a few times a second
// on real elapsed time, so the game's timers stay true at almost no cost.
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "platform/sdl/DrawListSnapshot.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInputBridge.h"
#include "platform/sdl/SdlOptions.h"
#include "platform/sdl/WindowPlacement.h"

#include <chrono>
#include <cstdint>
#include <memory>

union SDL_Event;

namespace rm {

class Audio;
class FontCache;
class Scene;
class SdlAppServices;
class SdlAudioBackend;
class SdlRenderer;
class TtfTextMetrics;

class SdlGameLoop {
  public:
    SdlGameLoop(Scene& scene, SdlOptions options);
    ~SdlGameLoop();
    SdlGameLoop(const SdlGameLoop&) = delete;
    SdlGameLoop& operator=(const SdlGameLoop&) = delete;

    // Window, renderer, fonts and audio. False after logging "cannot open a window: ..." when
    // there is no display; throws AssetError for a missing or broken font.
    bool open();
    // Runs until quit; returns 0, after keeping the window's placement in placementFile.
    // Throws AssetError for a missing or broken sprite.
    int run();

    // For the per-frame hook.
    Scene& scene() { return scene_; }
    void requestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    std::uint64_t ticks() const { return ticks_; }
    std::uint64_t framesPresented() const { return presented_; }
    // Minimised or hidden: nothing is drawn, the scene ticks at the low rate.
    bool minimised() const { return !visible_; }
    void minimiseWindow();
    void restoreWindow();
    void toggleFullscreen();
    // The window's render size in pixels (also the scene's screen size).
    Vec2 outputSize() const { return output_; }
    SDL_Window* window() { return window_.get(); }
    // What the next start would be told of the window (placementFile) if the run ended now.
    WindowPlacement currentPlacement() const { return placement(); }
    SdlRenderer* renderer() { return renderer_.get(); }

  private:
    using Clock = std::chrono::steady_clock;

    void handleEvent(const SDL_Event& e);
    void updateViewport();
    void setVisible(bool visible);
    void drawFrame();
    // Draws the frame through the still layer when it can; false when it could not, and the
    // frame is to be drawn whole.
    bool drawOverLayer(size_t common);
    void waitForNextFrame(bool presented);
    void waitMinimised();
    // The window as it is now, for the next start; the windowed size and place are the last
    // ones seen while it was a plain window.
    void notePlacement();
    WindowPlacement placement() const;
    void savePlacement() const;

    Scene& scene_;
    SdlOptions options_;
    bool videoInit_ = false;
    WindowPtr window_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TtfTextMetrics> metrics_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlAudioBackend> audioBackend_;
    std::unique_ptr<Audio> audio_; // only when the scene brought none of its own
    std::unique_ptr<SdlAppServices> appServices_;
    SdlInputBridge input_;
    DrawList drawList_;
    DrawListSnapshot lastFrame_;
    // The still layer: the first layerCount_ commands of the frame on screen, drawn once into a
    // texture of the window's size. A frame that changes after them (a label that ticks, a
    // truck that drives over the yard) copies the texture and draws only the rest.
    TexturePtr layer_;
    size_t layerCount_ = 0;
    Vec2 output_{0, 0};
    WindowPlacement windowed_;
    bool visible_ = true;
    bool quit_ = false;
    std::uint64_t ticks_ = 0;
    std::uint64_t presented_ = 0;
    Clock::time_point nextFrame_;
    Clock::time_point lastTick_;
};

} // namespace rm

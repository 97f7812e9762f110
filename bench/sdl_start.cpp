// Desktop platform figures, run under a display (Xvfb is enough: `Xvfb :99 &`, DISPLAY=:99):
//   StartToFirstFrame  from runSdlGame to the first presented frame of a small yard (window,
//                      renderer, fonts, audio device, the scene's start, rasterising its art)
//   GameFirstFrame     the same for the real game as the player starts it (the whole assembly
//                      on a fresh save: the game state's start-up, the yard, the status bar,
//                      the map and every building rasterised at the window's size); the goal
//                      is below 500 ms
//   GameOpeningMove    the real game's first 3 s on a fresh save (the camera's glide from the
//                      overview to the yard): frames presented and the longest pass of the loop
//   MapAtYardZoom      rasterising the yard's map (32 x 18 units) at the size the opening move
//                      ends on (camera size 4) in a 1920 x 1080 window, 4320 x 2430 pixels asked:
//                      the cache caps it at SpriteCache::kMaxEdge and draws it stretched
//   IdleCpu            CPU of the loop over 3 s of an unchanging yard at the default 60 fps
//   ChangingLabelCpu   the same with one label changing every frame (every frame redrawn)
//   LabelEverySecondCpu the same with one label changing once a second, as the yard's clocks
//                      do: the loop draws the still part once into its layer and after that
//                      copies it and draws the label over it
//   MinimisedCpu       CPU over 3 s with the window hidden (what an X11 window manager does
//                      to an iconified window; Xvfb has no window manager to minimise with)
//   Labels100*         drawing a frame of 100 static labels: on the software renderer at
//                      1920x1080 (what headless screenshots use) and on the window's renderer
// Goals: idle < 5 % of a core, a label changing every second < 2 %, minimised < 1 %.
#include "core/PlayerData.h"
#include "engine/audio/Audio.h"
#include "engine/io/Paths.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "game/GameAssembly.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/SdlGame.h"
#include "platform/sdl/SdlGameLoop.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/sdl/SpriteCache.h"
#include "services/settings/Settings.h"
#include "ui/localisation/LocalisationSystem.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

const char* const kVehicles[] = {"vehicle_sedan", "vehicle_pickup", "vehicle_van",     "vehicle_moped",
                                 "vehicle_suv",   "vehicle_wagon",  "vehicle_scooter", "vehicle_citycar"};

// A camera over eight vehicles and a canvas of 100 labels, some outlined and bold.
struct Yard {
    rm::Scene scene;
    rm::ui::Label* ticking = nullptr;

    Yard() {
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
        rm::GameObject* cam = scene.createObject("Main Camera");
        cam->addComponent<rm::Camera2D>()->orthographicSize = 6;
        for (int i = 0; i < 8; ++i) {
            rm::GameObject* v = scene.createObject(kVehicles[i]);
            v->addComponent<rm::SpriteRenderer>(kVehicles[i] + std::string(i % 2 ? "@damaged" : ""));
            v->transform().localPosition = {float(i % 4) * 4.5f - 6.75f, i < 4 ? 2.5f : -2.5f, 0};
        }
        rm::GameObject* canvas = rm::ui::Builder::canvas(scene, "CanvasUI");
        for (int i = 0; i < 100; ++i) {
            auto b = rm::ui::Builder(canvas, "Label" + std::to_string(i))
                         .place(rm::ui::Align::UpperLeft, 180, 40, 20 + float(i % 10) * 188,
                                -20 - float(i / 10) * 104)
                         .label("Part " + std::to_string(i) + " $" + std::to_string(i * 37), 28);
            if (i % 3 == 0)
                b.bold();
            if (i % 4 == 0)
                b.outline(0.3f);
            if (i == 0)
                ticking = b.component<rm::ui::Label>();
        }
    }
};

rm::SdlOptions options() {
    rm::SdlOptions o;
    o.assetsDir = RUSTMERE_ASSETS_DIR;
    return o;
}

// `content`: the yard; without it an empty scene, so the two figures split the platform's own
// start from drawing the yard's first frame.
// Runs the scene in a window until its first frame is presented; when that was, or nothing
// without a display.
std::optional<Clock::time_point> runToFirstFrame(rm::Scene& scene) {
    rm::SdlOptions o = options();
    // Without the cap's wait the hook sees the first present at once.
    o.fpsCap = 100000;
    o.vsync = false;
    Clock::time_point first{};
    o.onFrame = [&](rm::SdlGameLoop& loop) {
        if (loop.framesPresented() >= 1) {
            first = Clock::now();
            loop.requestQuit();
        }
    };
    if (rm::runSdlGame(scene, o) != 0)
        return std::nullopt;
    return first;
}

void startToFirstFrame(benchmark::State& state, bool content) {
    for (auto _ : state) {
        std::unique_ptr<Yard> yard = content ? std::make_unique<Yard>() : nullptr;
        rm::Scene empty;
        rm::Scene& scene = yard ? yard->scene : empty;
        const Clock::time_point start = Clock::now();
        const std::optional<Clock::time_point> first = runToFirstFrame(scene);
        if (!first) {
            state.SkipWithError("no display");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*first - start).count());
    }
}
void BM_StartToFirstFrame(benchmark::State& state) {
    startToFirstFrame(state, true);
}
void BM_StartToFirstFrameEmptyScene(benchmark::State& state) {
    startToFirstFrame(state, false);
}
// The real game's data folder, made current for the run and removed after it. `fresh()` empties
// it and forgets the preferences and translations, so each pass starts as a new player does.
class FreshSave {
  public:
    explicit FreshSave(const std::string& tag)
        : data_(std::filesystem::temp_directory_path() /
                ("rustmere-bench-" + tag + "-" + std::to_string(::getpid()))) {
        rm::Paths paths = rm::Paths::fromEnvironment(RUSTMERE_ASSETS_DIR);
        paths.setAssetsDir(RUSTMERE_ASSETS_DIR);
        paths.setDataDir(data_);
        rm::Paths::setCurrent(paths);
        rm::SpriteLibrary::setAssetsDir(RUSTMERE_ASSETS_DIR);
    }
    ~FreshSave() {
        rm::PlayerData::Release();
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
    }
    FreshSave(const FreshSave&) = delete;
    FreshSave& operator=(const FreshSave&) = delete;

    void fresh() const {
        std::error_code ec;
        std::filesystem::remove_all(data_, ec);
        std::filesystem::create_directories(data_);
        rm::PlayerData::Release();
        rm::LocalisationSystem::Reset();
    }

  private:
    std::filesystem::path data_;
};

// The real game: the clock runs from before the assembly to the first presented frame.
void BM_GameFirstFrame(benchmark::State& state) {
    const FreshSave save("sdl");
    for (auto _ : state) {
        save.fresh();
        rm::SpriteLibrary::clearCache();
        const Clock::time_point start = Clock::now();
        std::optional<Clock::time_point> first;
        {
            rm::Audio audio;
            rm::Scene scene;
            audio.attach(scene);
            auto game = rm::game::GameAssembly::assemble(scene, rm::Settings{});
            first = runToFirstFrame(scene);
        }
        if (!first) {
            state.SkipWithError("no display");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(*first - start).count());
    }
}
void BM_GameOpeningMove(benchmark::State& state) {
    const FreshSave save("move");
    for (auto _ : state) {
        save.fresh();
        double longest = 0;
        std::uint64_t presented = 0;
        {
            rm::Audio audio;
            rm::Scene scene;
            audio.attach(scene);
            auto game = rm::game::GameAssembly::assemble(scene, rm::Settings{});
            rm::SdlOptions o = options();
            Clock::time_point begin{}, last{};
            o.onFrame = [&](rm::SdlGameLoop& loop) {
                const auto now = Clock::now();
                if (loop.framesPresented() == 0)
                    return; // the first frame is GameFirstFrame's
                if (begin == Clock::time_point{})
                    begin = now;
                else
                    longest =
                        std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
                last = now;
                if (now - begin > std::chrono::seconds(3)) {
                    presented = loop.framesPresented();
                    loop.requestQuit();
                }
            };
            if (rm::runSdlGame(scene, o) != 0) {
                state.SkipWithError("no display");
                return;
            }
        }
        state.counters["frames_in_3s"] = double(presented);
        state.counters["longest_ms"] = longest;
    }
}
BENCHMARK(BM_GameOpeningMove)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToFirstFrameEmptyScene)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Runs the default loop for `seconds` after a one-second warm-up; reports CPU per wall second.
// `changing`: 0 nothing changes, 1 the label changes every frame, 2 once a second.
void loopCpu(benchmark::State& state, bool hide, int changing) {
    for (auto _ : state) {
        Yard yard;
        rm::SdlOptions o = options();
        double cpu0 = 0;
        Clock::time_point t0{}, t1{};
        std::uint64_t ticks0 = 0, ticks = 0, presented0 = 0, presented = 0;
        bool measuring = false;
        Clock::time_point begin = Clock::now();
        o.onFrame = [&](rm::SdlGameLoop& loop) {
            auto now = Clock::now();
            if (changing == 1)
                yard.ticking->setText("Frame " + std::to_string(loop.ticks()));
            else if (changing == 2)
                yard.ticking->setText(
                    "Second " +
                    std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now - begin).count()));
            if (!measuring && now - begin > std::chrono::seconds(1)) {
                if (hide)
                    SDL_HideWindow(loop.window());
                measuring = true;
                t0 = now;
                cpu0 = cpuSeconds();
                ticks0 = loop.ticks();
                presented0 = loop.framesPresented();
            } else if (measuring && now - t0 > std::chrono::seconds(3)) {
                t1 = now;
                double cpu = cpuSeconds() - cpu0;
                state.counters["cpu_percent"] = 100 * cpu / std::chrono::duration<double>(t1 - t0).count();
                ticks = loop.ticks() - ticks0;
                presented = loop.framesPresented() - presented0;
                state.counters["minimised"] = loop.minimised() ? 1 : 0;
                loop.requestQuit();
            }
        };
        if (rm::runSdlGame(yard.scene, o) != 0) {
            state.SkipWithError("no display");
            return;
        }
        state.counters["ticks_per_s"] = double(ticks) / std::chrono::duration<double>(t1 - t0).count();
        state.counters["presents_per_s"] = double(presented) / std::chrono::duration<double>(t1 - t0).count();
    }
}
void BM_IdleCpu(benchmark::State& state) {
    loopCpu(state, false, 0);
}
void BM_ChangingLabelCpu(benchmark::State& state) {
    loopCpu(state, false, 1);
}
void BM_LabelEverySecondCpu(benchmark::State& state) {
    loopCpu(state, false, 2);
}
void BM_MinimisedCpu(benchmark::State& state) {
    loopCpu(state, true, 0);
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ChangingLabelCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_LabelEverySecondCpu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MinimisedCpu)->Iterations(1)->Unit(benchmark::kSecond);

// 100 labels of the sizes the popups use, as the UI would hand them over.
struct LabelList {
    std::vector<std::string> texts;
    rm::DrawList list;
    LabelList() {
        for (int i = 0; i < 100; ++i)
            texts.push_back("Part " + std::to_string(i) + " $" + std::to_string(i * 37));
        for (int i = 0; i < 100; ++i) {
            rm::DrawCommand& c = list.add(rm::DrawKind::Text);
            c.asset = &texts[size_t(i)];
            c.dst = {20 + float(i % 10) * 188, 20 + float(i / 10) * 104, 180, 40};
            c.fontSize = 28;
            c.bold = i % 3 == 0;
            c.color = rm::Color::rgb(0xF4F1EA);
            if (i % 4 == 0)
                c.outlineWidth = 2;
        }
    }
};

void BM_Labels100Software1080p(benchmark::State& state) {
    LabelList labels;
    rm::FontCache fonts;
    rm::SoftwareCanvas canvas(1920, 1080, RUSTMERE_ASSETS_DIR, &fonts);
    canvas.draw(labels.list); // rasterise once
    for (auto _ : state)
        canvas.draw(labels.list);
    state.counters["rasterisations"] = double(canvas.renderer().textRasterisations());
}
BENCHMARK(BM_Labels100Software1080p)->Unit(benchmark::kMicrosecond);

// The labels alone, without clearing the picture first.
void BM_Labels100SoftwareNoClear(benchmark::State& state) {
    LabelList labels;
    rm::FontCache fonts;
    rm::SoftwareCanvas canvas(1920, 1080, RUSTMERE_ASSETS_DIR, &fonts);
    canvas.draw(labels.list);
    for (auto _ : state)
        canvas.renderer().render(labels.list);
    state.counters["rasterisations"] = double(canvas.renderer().textRasterisations());
}
BENCHMARK(BM_Labels100SoftwareNoClear)->Unit(benchmark::kMicrosecond);

// On the window's own renderer: clear, draw, present (no vsync, so presenting does not wait).
void BM_Labels100Window(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    {
        LabelList labels;
        rm::FontCache fonts;
        rm::WindowPtr window(SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_ALLOW_HIGHDPI));
        rm::RendererPtr sdl(window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED)
                                   : nullptr);
        if (!sdl) {
            state.SkipWithError("no renderer");
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(sdl.get(), &info);
            state.SetLabel(info.name);
            rm::SdlRenderer renderer(sdl.get(), RUSTMERE_ASSETS_DIR, &fonts);
            for (auto _ : state) {
                renderer.clear();
                renderer.render(labels.list);
                SDL_RenderPresent(sdl.get());
            }
            state.counters["rasterisations"] = double(renderer.textRasterisations());
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_Labels100Window)->Unit(benchmark::kMicrosecond);

// One vehicle drawing rasterised at a width (height by its proportions), uncached: what a
// sprite costs the first time it is drawn at a size.
void BM_RasteriseVehicle(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    rm::RendererPtr sdl(SDL_CreateSoftwareRenderer(target));
    rm::SpriteCache cache(sdl.get(), std::filesystem::path(RUSTMERE_ASSETS_DIR) / "sprites");
    int w = int(state.range(0)), h = w * 1000 / 2220;
    for (auto _ : state) {
        cache.clear();
        benchmark::DoNotOptimize(cache.get("vehicle_sedan", w, h).texture);
    }
    sdl.reset();
    SDL_FreeSurface(target);
}
BENCHMARK(BM_RasteriseVehicle)->Arg(150)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MapAtYardZoom(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    rm::RendererPtr sdl(SDL_CreateSoftwareRenderer(target));
    rm::SpriteCache cache(sdl.get(), std::filesystem::path(RUSTMERE_ASSETS_DIR) / "sprites");
    // 1080 pixels over 8 units of height: 135 a unit.
    const int w = 32 * 135, h = 18 * 135;
    int rw = 0, rh = 0;
    for (auto _ : state) {
        cache.clear();
        rm::SpriteCache::Sprite s = cache.get("map", w, h);
        rw = s.width;
        rh = s.height;
    }
    state.counters["texture_w"] = rw;
    state.counters["texture_h"] = rh;
    sdl.reset();
    SDL_FreeSurface(target);
}
BENCHMARK(BM_MapAtYardZoom)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

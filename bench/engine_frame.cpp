// One headless frame of an idle yard-sized scene: 500 objects with a sprite each (50 groups of
// a parent and 9 children, spread wider than the view so that culling has work), 200
// components with a trivial Update, one camera. A frame is Scene::tick plus the world's draw
// list; the goal is a median under 50 microseconds.
#include "engine/render/DrawList.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/world/Camera2D.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

struct Idle : rm::Component {
    int frames = 0;
    void Update() override { ++frames; }
};

// The sprites' drawing lives in a folder of its own, so the figure does not depend on the art.
class SpriteFolder {
  public:
    SpriteFolder() {
        dir_ = std::filesystem::temp_directory_path() / ("rustmere-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_ / "sprites");
        std::ofstream(dir_ / "sprites/crate.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="60"/>)";
        rm::SpriteLibrary::setAssetsDir(dir_.string());
    }
    ~SpriteFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::filesystem::path dir_;
};

struct YardScene {
    rm::Scene scene;
    rm::DrawList list;

    YardScene() {
        scene.setScreenSize({1920, 1080});
        auto* cam = scene.createObject("Main Camera")->addComponent<rm::Camera2D>();
        cam->transform().localPosition = {0, 0, -10};
        int made = 0, idle = 0;
        for (int g = 0; g < 50; ++g) {
            rm::GameObject* group = scene.createObject("group" + std::to_string(g));
            group->transform().localPosition = {float(g % 10) * 3 - 15, float(g / 10) * 3 - 7, 0};
            auto add = [&](rm::GameObject* o) {
                auto* s = o->addComponent<rm::SpriteRenderer>("crate");
                s->sortingOrder = made % 4;
                if (idle < 200) {
                    o->addComponent<Idle>();
                    ++idle;
                }
                ++made;
            };
            add(group);
            for (int c = 0; c < 9; ++c) {
                rm::GameObject* child = scene.createObject("item" + std::to_string(c), group);
                child->transform().localPosition = {float(c % 3) - 1, float(c / 3) - 1, 0};
                add(child);
            }
        }
        scene.start();
        for (int i = 0; i < 3; ++i)
            frame(); // first Starts, sizes read, lists grown
    }
    void frame() {
        scene.tick(1.f / 60);
        list.clear();
        rm::SceneRenderer::collectWorld(scene, list);
    }
};

void BM_IdleFrame(benchmark::State& state) {
    SpriteFolder folder;
    YardScene yard;
    for (auto _ : state) {
        yard.frame();
        benchmark::DoNotOptimize(yard.list.size());
    }
    state.counters["drawn"] = double(yard.list.size());
    state.counters["objects"] = double(yard.scene.objectCount());
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The two halves alone, to see where a regression comes from.
void BM_TickOnly(benchmark::State& state) {
    SpriteFolder folder;
    YardScene yard;
    for (auto _ : state)
        yard.scene.tick(1.f / 60);
}
BENCHMARK(BM_TickOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_CollectWorldOnly(benchmark::State& state) {
    SpriteFolder folder;
    YardScene yard;
    for (auto _ : state) {
        yard.list.clear();
        rm::SceneRenderer::collectWorld(yard.scene, yard.list);
        benchmark::DoNotOptimize(yard.list.size());
    }
}
BENCHMARK(BM_CollectWorldOnly)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();

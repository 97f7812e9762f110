// Per-frame cost of the user interface's draw list: 100 static rich-text labels (nothing laid
// out again after the first frame) and 10 labels whose text changes every frame (each laid
// out again). Run with the approximate metrics and, where the DejaVu fonts load, with the
// SDL_ttf metrics the game measures with. A frame here is ui::collectDrawList into a cleared
// list: the layout pass, the tree walk and the label emission.
#include "engine/render/DrawList.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Builder.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiRenderer.h"
#include "platform/sdl/FontCache.h"
#include "platform/sdl/TtfTextMetrics.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Texts of the kind the popups show.
const char* kTexts[] = {
    "<sprite name=dollar>12500",
    "<sprite name=clock> 02:15:40",
    "{0}<color=grey>/120",
    "<sprite name=level>Level 7 |  <sprite name=warehouse> 45/60",
    "<color=#FF151E>3/5</color> Rusty bolts",
    "Finish <sprite name=diamond> 12",
};

struct LabelScene {
    rm::Scene scene;
    rm::DrawList list;
    std::vector<rm::ui::Label*> labels;
    std::unique_ptr<rm::FontCache> fonts;
    std::unique_ptr<rm::TtfTextMetrics> ttf;

    LabelScene(int count, bool realFonts) {
        scene.setScreenSize({1920, 1080});
        if (realFonts) {
            try {
                fonts = std::make_unique<rm::FontCache>();
                ttf = std::make_unique<rm::TtfTextMetrics>(*fonts);
                scene.setService<rm::TextMetrics>(ttf.get());
            } catch (const std::exception&) {
                fonts.reset();
            }
        }
        rm::GameObject* canvas = rm::ui::Builder::canvas(scene, "CanvasUI");
        // A popup-like tree: a panel of rows, each row an image with a label on it.
        rm::GameObject* panel =
            rm::ui::Builder(canvas, "Panel").stretch(40, 40, 40, 40).panel(rm::Color::rgb(0x3C4A57), 16);
        for (int i = 0; i < count; ++i) {
            float x = float(i % 5) * 360, y = float(i / 5) * 48;
            auto row =
                rm::ui::Builder(panel, "Row").place(rm::ui::Align::UpperLeft, 350, 44, x, -y).image("row");
            row.label(kTexts[i % 6], 28).outline(0.5f);
            labels.push_back(row.get()->find("Label")->getComponent<rm::ui::Label>());
        }
        scene.start();
    }

    void frame() {
        list.clear();
        rm::ui::collectDrawList(scene, list);
        benchmark::DoNotOptimize(list.commands().data());
    }
};

void staticLabels(benchmark::State& state) {
    LabelScene s(100, state.range(0) != 0);
    if (state.range(0) && !s.fonts) {
        state.SkipWithError("DejaVu fonts not available");
        return;
    }
    s.frame(); // the first layout
    size_t before = 0;
    for (auto* l : s.labels)
        before += l->layoutCount();
    for (auto _ : state)
        s.frame();
    size_t after = 0;
    for (auto* l : s.labels)
        after += l->layoutCount();
    state.counters["relayouts"] = double(after - before);
    state.counters["commands"] = double(s.list.size());
}

void changingLabels(benchmark::State& state) {
    LabelScene s(10, state.range(0) != 0);
    if (state.range(0) && !s.fonts) {
        state.SkipWithError("DejaVu fonts not available");
        return;
    }
    s.frame();
    int tick = 0;
    for (auto _ : state) {
        ++tick;
        for (size_t i = 0; i < s.labels.size(); ++i)
            s.labels[i]->setText("<sprite name=clock> " + std::to_string(tick + int(i) * 7) + "s");
        s.frame();
    }
    state.counters["commands"] = double(s.list.size());
}

} // namespace

// Argument: 0 approximate metrics, 1 SDL_ttf metrics.
BENCHMARK(staticLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(changingLabels)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
